#pragma once
// Driving a window in a test: its controls found by objectName, text typed as a user would.
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// The named control under the window (a test failure, and null, when it is missing).
template <class T>
T* AchaControle(QObject* janela, const char* nome)
{
    T* w = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Replaces the edit's text by typing, key by key, with the focus in it.
inline void DigitaEm(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}
