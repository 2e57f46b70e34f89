#pragma once
// The group and subgroup lists of the windows that set fiscal codes by group (CmbGrupo,
// CmbSubgrp), each starting with "Todos": the groups read again as the list opens, the subgroups
// of the chosen group likewise; choosing a group puts the subgroup list back on "Todos" alone;
// opening the subgroup list with no group chosen tells the user to choose one first.
#include <QObject>
#include <QString>

class QWidget;
class TComboAoAbrir;
class TDMPrincipal;

class TListasGrupoFiscal : public QObject {
    Q_OBJECT
public:
    TListasGrupoFiscal(TDMPrincipal& principal, QWidget* pai);
    TComboAoAbrir* CmbGrupo = nullptr;
    TComboAoAbrir* CmbSubgrp = nullptr;
    QString Grupo() const;
    QString Subgrupo() const;
    // Both lists back to "Todos" alone (the groups read again).
    void Reinicia();

signals:
    void mudou(); // a group or subgroup was chosen

private:
    void enche(TComboAoAbrir* c, const QStringList& itens);
    TDMPrincipal& m_p;
};
