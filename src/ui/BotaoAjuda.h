#pragma once
// The help button of the registers: a menu of the maker's online step-by-step pages of some
// topics and the reference video page. Made by windows of several subsystems, so it lives with
// the shared window helpers.
#include <QList>
#include <QPair>
#include <QString>

class QToolButton;
class QWidget;
class TDMPrincipal;

QToolButton* CriaBotaoAjuda(TDMPrincipal& principal, QWidget* janela, const QList<int>& topicos);
// The same with each page named by its subject, and the video page as sVideo.
QToolButton* CriaBotaoAjuda(TDMPrincipal& principal, QWidget* janela, const QList<QPair<QString, int>>& topicos, const QString& sVideo);
