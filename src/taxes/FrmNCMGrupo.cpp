#include "taxes/FrmNCMGrupo.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"
#include "taxes/ListasGrupoFiscal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNCMGrupo);

TFrmNCMGrupo::TFrmNCMGrupo(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(s("FrmNCMGrupo"));
    setWindowTitle(s("DEFINIR NCM POR GRUPO "));
    m_p.LigaPrevineFormHide(this);
    Listas = new TListasGrupoFiscal(m_p, this);
    QryProd = new TModeloConsulta(this);
    auto* grpLista = new QGroupBox(s("PRODUTOS DO GRUPO/SUBGRUPO SELECIONADO"), this);
    DBGrid1 = CriaGradeLista(grpLista, "DBGrid1", QryProd);
    (new QVBoxLayout(grpLista))->addWidget(DBGrid1);
    EdtNCM = cria<QLineEdit>(this, "EdtNCM");
    EdtNCM->setMaxLength(8);
    cxButton2 = CriaBotao(this, "cxButton2", s("Salvar e Definir Novo"));
    cxButton1 = CriaBotao(this, "cxButton1", s("Salvar e Fechar"));
    auto* form = new QFormLayout;
    form->addRow(s("Grupo:"), Listas->CmbGrupo);
    form->addRow(s("Subgrupo:"), Listas->CmbSubgrp);
    form->addRow(s("Defina o NCM:"), EdtNCM);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton2);
    botoes->addWidget(cxButton1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(grpLista, 1);
    lay->addLayout(botoes);
    resize(640, 520);
    connect(Listas, &TListasGrupoFiscal::mudou, this, &TFrmNCMGrupo::Filtra);
    connect(cxButton1, &QPushButton::clicked, this, [this] { BtnSalvar(true); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { BtnSalvar(false); });
    Filtra();
}

void TFrmNCMGrupo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Filtra();
}

void TFrmNCMGrupo::Filtra()
{
    QryProd->setQuery(GruposFiscais::Produtos(m_p, Listas->Grupo(), Listas->Subgrupo()));
    MostraCampos(DBGrid1, {{"CM_DES_PROD", "Descrição"}, {"CM_NCM", "NCM Atual"}});
}

void TFrmNCMGrupo::BtnSalvar(bool bFecha)
{
    // The list tells whether it has a row without reading all of them.
    const int naLista = QryProd->rowCount();
    const TRespostaGrupo r = Logica.Salva(Listas->Grupo(), Listas->Subgrupo(), EdtNCM->text(), naLista);
    if (!r.bGravou) {
        if (r.sFoco == QLatin1String("EdtNCM"))
            EdtNCM->setFocus();
        return;
    }
    if (bFecha) {
        accept();
        return;
    }
    Listas->Reinicia();
    EdtNCM->clear();
    Filtra();
}
