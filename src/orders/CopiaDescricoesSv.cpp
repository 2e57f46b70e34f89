#include "orders/CopiaDescricoesSv.h"

#include "orders/SvcOs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

QAction* CriaCopiaDescricoesSv(QObject* dono, QWidget* grade, QMenu* menu, TSvcOs& servicos, const char* sNome)
{
    auto* a = new QAction(QString::fromUtf8("Copiar para área de transferência (Ctrl+C)"), dono);
    a->setObjectName(QString::fromLatin1(sNome));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    a->setShortcutContext(Qt::WidgetShortcut);
    grade->addAction(a);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, dono, [&servicos] { CopiaDescricoesSv(servicos); });
    return a;
}

void CopiaDescricoesSv(TSvcOs& servicos)
{
    const QString texto = servicos.DescricoesParaCopiar();
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}
