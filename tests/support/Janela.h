#pragma once
// Driving a window in a test: its controls found by objectName, text typed as a user would.
#include "context/Janelas.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// The registered window made as its opener makes it, kept in `janela`, shown and active with its
// first show work done; null (a test failure) when the class is not a T.
template <class T>
T* MostraJanela(std::unique_ptr<QDialog>& janela, const QString& classe, TDMPrincipal& principal, QWidget* pai = nullptr,
                const Janelas::Propriedades& propriedades = {})
{
    janela = Janelas::CriaModal(classe, principal, pai, propriedades);
    T* w = qobject_cast<T*>(janela.get());
    EXPECT_NE(w, nullptr) << classe.toStdString();
    if (!w)
        return nullptr;
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    return w;
}

// Answers the next modal file dialog named `nome` with `acao` once it shows.
inline void RespondeDialogoArquivo(const QString& nome, std::function<void(QFileDialog*)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, nome, acao] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != nome)
            return;
        timer->stop();
        timer->deleteLater();
        acao(d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog " << nome.toStdString() << " stayed open";
            d->reject();
        }
    });
    timer->start();
}

// Types a path into a file dialog and confirms it, as the user does.
inline void EscolheArquivo(QFileDialog* d, const QString& caminho)
{
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nome, nullptr);
    nome->setText(caminho);
    static_cast<QDialog*>(d)->accept();
}

// Runs `acao` on the next window of class T once it shows (a modal window opened by the code
// under test, which waits in its own event loop meanwhile).
template <class T>
void QuandoAbrir(std::function<void(T*)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* j = qobject_cast<T*>(w);
            if (j && j->isVisible()) {
                t->stop();
                t->deleteLater();
                acao(j);
                return;
            }
        }
    });
    t->start();
}

// Answers the next municipality picker as the user does: the name typed wherever the focus lies
// once it is active, Enter to its list and Enter to choose. `foco` gets the name of the control
// that took the typing and `uf` the state the picker showed; the picker never stays open.
inline void DigitaNoSeletorDeMunicipio(const QString& nome, QString* foco = nullptr, QString* uf = nullptr)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome, foco, uf] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("FrmSelMunicipio"))
            return;
        t->stop();
        t->deleteLater();
        if (uf)
            if (auto* cmb = d->findChild<QWidget*>(QStringLiteral("CmbUF")))
                *uf = cmb->property("currentText").toString();
        // Where the keys go once the window system activates it: the control the window chose,
        // else the first of its tab chain (the offscreen platform moves no focus by itself).
        QWidget* alvo = d->focusWidget();
        for (QWidget* w = d->nextInFocusChain(); !alvo && w && w != d; w = w->nextInFocusChain())
            if (w->isVisibleTo(d) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                alvo = w;
        if (foco)
            *foco = alvo ? alvo->objectName() : QString();
        if (alvo) {
            QTest::keyClicks(alvo, nome);
            QTest::keyClick(alvo, Qt::Key_Return);
            if (d->isVisible() && d->focusWidget())
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        }
        if (d->isVisible())
            d->reject();
    });
    t->start();
}
