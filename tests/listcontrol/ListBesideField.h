#pragma once

#include "TestList.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// A window holding a list and a text field, for tests of where the focus is.
struct ListBesideField {
    QWidget window;
    TestList *list = new TestList;
    QLineEdit *field = new QLineEdit;

    ListBesideField()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(field);
    }
    // Shows the window and waits until it is the active one.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
};
