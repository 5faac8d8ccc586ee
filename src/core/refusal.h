#pragma once

#include "core/services.h"
#include "platform/result.h"

#include <QString>

#include <optional>

namespace tamsel {

// Why a rule will not let input through: the message as the form shows it, and where to put the focus.
struct Refusal {
    QString message;
    QString title = QStringLiteral("提示");
    MessageIcon icon = MessageIcon::Information;
    QString field;   // the control that takes the focus
    int record = 0;  // the key of the row of a list that becomes current, 0 for none
};

// A rule's answer: nothing when the input passes.
using Verdict = std::optional<Refusal>;

// The end of a save: done, a refusal to show (nothing written), or a failure of the database.
struct Outcome {
    bool done = false;
    Verdict refused;
    std::optional<Error> failed;
};

}  // namespace tamsel
