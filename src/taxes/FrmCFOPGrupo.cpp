#include "taxes/FrmCFOPGrupo.h"

#include "core/Mensagens.h"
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

REGISTRA_JANELA(TFrmCFOPGrupo);

TFrmCFOPGrupo::TFrmCFOPGrupo(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(s("FrmCFOPGrupo"));
    setWindowTitle(s("DEFINIR CFOP POR GRUPO"));
    m_p.LigaPrevineFormHide(this);
    Listas = new TListasGrupoFiscal(m_p, this);
    QryProd = new TModeloConsulta(this);
    auto* grpLista = new QGroupBox(s("PRODUTOS DO GRUPO/SUBGRUPO SELECIONADO"), this);
    DBGrid1 = CriaGradeLista(grpLista, "DBGrid1", QryProd);
    (new QVBoxLayout(grpLista))->addWidget(DBGrid1);
    EdtCFOP = cria<QLineEdit>(this, "EdtCFOP");
    EdtCFOP->setMaxLength(4);
    EdtDescricaoCFOP = cria<QLineEdit>(this, "EdtDescricaoCFOP");
    EdtDescricaoCFOP->setMaxLength(150);
    BtnSalvarNovo = CriaBotao(this, "BtnSalvarNovo", s("Salvar e Definir Novo"));
    BtnSalvarFechar = CriaBotao(this, "BtnSalvarFechar", s("Salvar e Fechar"));
    auto* form = new QFormLayout;
    form->addRow(s("Grupo:"), Listas->CmbGrupo);
    form->addRow(s("Subgrupo:"), Listas->CmbSubgrp);
    form->addRow(s("CFOP:"), EdtCFOP);
    form->addRow(s("Descrição do CFOP:"), EdtDescricaoCFOP);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvarNovo);
    botoes->addWidget(BtnSalvarFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(grpLista, 1);
    lay->addLayout(botoes);
    resize(640, 520);
    connect(Listas, &TListasGrupoFiscal::mudou, this, &TFrmCFOPGrupo::Filtra);
    connect(BtnSalvarFechar, &QPushButton::clicked, this, [this] { BtnSalvar(true); });
    connect(BtnSalvarNovo, &QPushButton::clicked, this, [this] { BtnSalvar(false); });
    Filtra();
}

void TFrmCFOPGrupo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        Listas->CmbGrupo->setCurrentIndex(0);
        Listas->CmbSubgrp->setCurrentIndex(0);
    }
}

void TFrmCFOPGrupo::Filtra()
{
    QryProd->setQuery(GruposFiscais::Produtos(m_p, Listas->Grupo(), Listas->Subgrupo()));
    MostraCampos(DBGrid1, {{"CM_DES_PROD", "Descrição"}});
}

void TFrmCFOPGrupo::BtnSalvar(bool bFecha)
{
    const TRespostaGrupo r = Logica.Salva(Listas->Grupo(), Listas->Subgrupo(), EdtCFOP->text(), EdtDescricaoCFOP->text(),
                                          QryProd->rowCount());
    if (!r.bGravou) {
        QLineEdit* foco = r.sFoco == QLatin1String("EdtCFOP")             ? EdtCFOP
                          : r.sFoco == QLatin1String("EdtDescricaoCFOP") ? EdtDescricaoCFOP
                                                                          : nullptr;
        if (foco) {
            if (r.bLimpa)
                foco->clear();
            foco->setFocus();
        }
        return;
    }
    if (bFecha) {
        accept();
        return;
    }
    Listas->Reinicia();
    EdtCFOP->clear();
    EdtDescricaoCFOP->clear();
    m_p.Mensagens().Aviso(s("CFOP cadastrado para os produtos do GRUPO/SUBGRUPO selecionado."), kAviso);
    Filtra();
}
