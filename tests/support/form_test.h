#pragma once

#include "support/fixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace tamsel::test {

// Forms on a new book, in a window of the test's own that owns them.
class FormTest : public ::testing::Test {
  protected:
    // The form, set up; the test fails when it cannot be.
    template <class Form, class... Args>
    std::unique_ptr<Form> openForm(Args&&... args) {
        auto form = std::make_unique<Form>(book.app(), &owner, std::forward<Args>(args)...);
        EXPECT_TRUE(form->init());
        return form;
    }
    qint64 stored(const QString& sql) { return book.number(sql); }
    QString storedText(const QString& sql) { return book.text(sql); }

    Book book;
    QWidget owner;
};

}  // namespace tamsel::test
