#pragma once

#include "accounts/controls/xp_form.h"
#include "accounts/rules/money_entry.h"

#include <QVariantList>

#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tamsel {

namespace controls {
class CntAccount;
class DbHeader;
class XpCommand;
class XpGrid;
}  // namespace controls

// The account overview: a tile for every account in the group of its top-level type, and the journal of
// entries. It covers the main screen inside the main window, beneath every other form, and tells the
// account list and the entry form apart by their buttons. While it is open the other account screens tell
// it of every account they add, change or delete.
class WizardForm : public controls::XpForm {
    Q_OBJECT
  public:
    WizardForm(AppContext& app, QWidget* parent, const QVariantList& args);
    ~WizardForm() override;
    bool init() override;

    // Draws a tile for every account, then lays them out once.
    void redrawaccount();
    // Places the tiles of each group in its band, in the order they were added.
    void repos();
    void onaddaccount(const QString& accountId, bool layOut = true);
    void onrefreshaccount(const QString& accountId);
    void ondeleteaccount(const QString& accountId);
    void onaccountclick(const QString& accountId);
    // The entries changed: the journal reads them again.
    void refreshJournal();

    controls::CntAccount* tile(const QString& accountId) const;
    std::vector<controls::CntAccount*> tilesOf(const QString& group) const;
    const std::vector<EntryLine>& journal() const { return journal_; }

    controls::XpGrid* xpgrid1;
    controls::DbHeader* dbHeader1;
    controls::XpCommand* command1;
    controls::XpCommand* command2;
    controls::XpCommand* command3;
    controls::XpCommand* exit;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every way out (the exit button, Esc, closing) ends here.
    void done(int result) override;

  private:
    struct Band {
        QString group;
        QWidget* box;
        QVBoxLayout* tiles;
    };
    void cover();
    void follow();

    std::vector<Band> bands_;
    std::vector<controls::CntAccount*> tiles_;  // in the order added
    std::vector<EntryLine> journal_;
    QWidget* inner_;
    QScrollArea* scroll_;
};

// The overview while it is open, else nothing: what the other screens tell is then dropped.
WizardForm* openWizard(AppContext& app);

}  // namespace tamsel
