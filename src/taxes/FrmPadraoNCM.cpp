#include "taxes/FrmPadraoNCM.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"
#include "taxes/ListasGrupoFiscal.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPadraoNCM);

TFrmPadraoNCM::TFrmPadraoNCM(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(s("FrmPadraoNCM"));
    setWindowTitle(s("NCM PADRÃO POR GRUPO"));
    m_p.LigaPrevineFormHide(this);
    auto* grpDefinir = new QGroupBox(s("DEFINIR PADRÃO"), this);
    Listas = new TListasGrupoFiscal(m_p, grpDefinir);
    EdtNCM = cria<QLineEdit>(grpDefinir, "EdtNCM");
    EdtNCM->setMaxLength(8);
    BitBtn2 = CriaBotao(grpDefinir, "BitBtn2", s("Salvar"));
    auto* form = new QFormLayout(grpDefinir);
    form->addRow(s("Grupo:"), Listas->CmbGrupo);
    form->addRow(s("Subgrupo:"), Listas->CmbSubgrp);
    form->addRow(s("Defina o NCM:"), EdtNCM);
    form->addRow(QString(), BitBtn2);

    auto* grpPadroes = new QGroupBox(s("PADRÕES CRIADOS"), this);
    QryPadrao = new TModeloConsulta(this);
    DBGrid1 = CriaGradeLista(grpPadroes, "DBGrid1", QryPadrao);
    (new QVBoxLayout(grpPadroes))->addWidget(DBGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(s("PopupMenu1"));
    Excluirselecionado1 = PopupMenu1->addAction(s("Excluir selecionado"));
    Excluirselecionado1->setObjectName(s("Excluirselecionado1"));
    Excluirtodosdagrade1 = PopupMenu1->addAction(s("Excluir todos da grade"));
    Excluirtodosdagrade1->setObjectName(s("Excluirtodosdagrade1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpDefinir);
    lay->addWidget(grpPadroes, 1);
    resize(560, 520);
    connect(Listas, &TListasGrupoFiscal::mudou, this, &TFrmPadraoNCM::Rele);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmPadraoNCM::BitBtn2Click);
    connect(Excluirselecionado1, &QAction::triggered, this, &TFrmPadraoNCM::Excluirselecionado1Click);
    connect(Excluirtodosdagrade1, &QAction::triggered, this, &TFrmPadraoNCM::Excluirtodosdagrade1Click);
    Rele();
}

void TFrmPadraoNCM::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Rele();
}

void TFrmPadraoNCM::Rele()
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.exec(TPadraoNCM::Consulta());
    QryPadrao->setQuery(std::move(q));
    MostraCampos(DBGrid1, {{"CM_DES_GRP", "Grupo"}, {"CM_DES_SUB", "Subgrupo"}, {"CM_NCM", "NCM"}});
}

void TFrmPadraoNCM::BitBtn2Click()
{
    const TRespostaGrupo r = Logica.Salva(Listas->Grupo(), Listas->Subgrupo(), EdtNCM->text());
    if (!r.bGravou) {
        if (r.sFoco == QLatin1String("EdtNCM"))
            EdtNCM->setFocus();
        else if (r.sFoco == QLatin1String("CmbGrupo"))
            Listas->CmbGrupo->setFocus();
        return;
    }
    Rele();
    EdtNCM->clear();
    Listas->Reinicia();
}

void TFrmPadraoNCM::Excluirselecionado1Click()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    Logica.Exclui(QryPadrao->Campo(i.row(), s("CM_COD_NCM_PDR")).toInt());
    Rele();
}

void TFrmPadraoNCM::Excluirtodosdagrade1Click()
{
    QList<int> grade;
    for (int i = 0; i < QryPadrao->rowCount(); ++i)
        grade << QryPadrao->Campo(i, s("CM_COD_NCM_PDR")).toInt();
    if (Logica.ExcluiTodos(grade))
        Rele();
}
