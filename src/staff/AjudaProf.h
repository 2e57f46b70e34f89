#pragma once
// The help drop-down of the pay windows: the named step-by-step pages and the reference guide,
// followed by the detailed manual about paying professionals.
#include <QList>
#include <QPair>
#include <QString>

class QToolButton;
class QWidget;
class TDMPrincipal;

QToolButton* CriaAjudaPagamentos(TDMPrincipal& principal, QWidget* janela, const QList<QPair<QString, int>>& topicos);
