#include "customers/FrmCadVecCli.h"

#include "customers/FrmNovoCadVecCli.h"
#include "customers/PainelVeiculosCli.h"
#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadVecCli);

namespace {

} // namespace

TFrmCadVecCli::TFrmCadVecCli(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCadVecCli"));
    setWindowTitle(s("CADASTRO DE VEÍCULOS DO CLIENTE"));
    auto* lay = new QVBoxLayout(this);
    auto* cab = new QFormLayout;
    EdtRazSoc = cria<QLineEdit>(this, "EdtRazSoc");
    EdtCnpjCpf = cria<QLineEdit>(this, "EdtCnpjCpf");
    EdtFantasia = cria<QLineEdit>(this, "EdtFantasia");
    for (QLineEdit* e : {EdtRazSoc, EdtCnpjCpf, EdtFantasia}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    cab->addRow(s("Razão social / Nome"), EdtRazSoc);
    cab->addRow(s("CNPJ / CPF"), EdtCnpjCpf);
    cab->addRow(s("Fantasia / Apelido"), EdtFantasia);
    lay->addLayout(cab);

    QryVecCli = new QSqlQueryModel(this);
    QryVecCli->setObjectName(s("QryVecCli"));
    DBGridVecCli = cria<QTableView>(this, "DBGridVecCli");
    TPainelVeiculosCli::PreparaGrade(DBGridVecCli, QryVecCli);
    lay->addWidget(DBGridVecCli, 1);

    auto* botoes = new QHBoxLayout;
    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnAlterar = cria<QPushButton>(this, "BtnAlterar");
    BtnAlterar->setText(s("Alterar"));
    BtnCadVeiculos = cria<QPushButton>(this, "BtnCadVeiculos");
    BtnCadVeiculos->setText(s("Cad. Veículos"));
    BtnCadCliente = cria<QPushButton>(this, "BtnCadCliente");
    BtnCadCliente->setText(s("Cadastro do Cliente"));
    for (QPushButton* b : {BtnNovo, BtnAlterar, BtnCadVeiculos, BtnCadCliente}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lay->addLayout(botoes);

    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadVecCli::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadVecCli::BtnAlterarClick);
    connect(BtnCadVeiculos, &QPushButton::clicked, this, &TFrmCadVecCli::BtnCadVeiculosClick);
    connect(BtnCadCliente, &QPushButton::clicked, this, &TFrmCadVecCli::BtnCadClienteClick);
    connect(DBGridVecCli, &QTableView::doubleClicked, this, &TFrmCadVecCli::DBGridVecCliDblClick);
    resize(900, 520);
    m_p.LigaPrevineFormHide(this);
}

void TFrmCadVecCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmCadVecCli::FormShow()
{
    carregaCliente();
    carregaLista();
    m_p.Maximiza(this);
}

void TFrmCadVecCli::carregaCliente()
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    const bool achou = q.exec() && q.next();
    EdtRazSoc->setText(achou ? q.value(0).toString() : QString());
    EdtCnpjCpf->setText(achou ? q.value(1).toString() : QString());
    EdtFantasia->setText(achou ? q.value(2).toString() : QString());
}

void TFrmCadVecCli::carregaLista()
{
    try {
        TVeiculosCli(m_p).AbreLista(*QryVecCli, iCodCli);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    for (int c : {TVeiculosCli::colPersonalizado, TVeiculosCli::colCodCli, TVeiculosCli::colCodCtr})
        DBGridVecCli->setColumnHidden(c, true);
    if (QryVecCli->rowCount() > 0)
        DBGridVecCli->selectRow(0);
}

int TFrmCadVecCli::CodCtrAtual() const
{
    if (QryVecCli->rowCount() == 0)
        return 0;
    const QModelIndex i = DBGridVecCli->currentIndex();
    return QryVecCli->index(i.isValid() ? i.row() : 0, TVeiculosCli::colCodCtr).data().toInt();
}

void TFrmCadVecCli::abreVeiculo(int iCodCtr)
{
    TFrmNovoCadVecCli frm(m_p, this);
    frm.iCodCli = iCodCli;
    frm.iCodCtr = iCodCtr;
    frm.exec();
}

void TFrmCadVecCli::BtnNovoClick()
{
    abreVeiculo(-1);
    carregaLista();
}

void TFrmCadVecCli::BtnAlterarClick()
{
    if (CodCtrAtual() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo selecionado para ser excluído."), s("Aviso"));
        return;
    }
    abreVeiculo(CodCtrAtual());
    carregaLista();
}

void TFrmCadVecCli::DBGridVecCliDblClick()
{
    abreVeiculo(CodCtrAtual() > 0 ? CodCtrAtual() : -1);
    carregaLista();
}

void TFrmCadVecCli::BtnCadVeiculosClick()
{
    if (!TVeiculosCli(m_p).BotaoVisivel(s("BtnCadVec")))
        return;
    if (QDialog* d = Janelas::Cria(s("TFrmNovoCadVec"), m_p, this)) {
        d->exec();
        delete d;
    }
    carregaLista();
}

void TFrmCadVecCli::BtnCadClienteClick()
{
    if (!TVeiculosCli(m_p).BotaoVisivel(s("btnCadcli"))) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro do cliente."), s("Aviso"));
        return;
    }
    if (QDialog* d = Janelas::Cria(s("TFrmNovoCadcli"), m_p, this)) {
        d->setProperty("iCodAbre", iCodCli);
        d->exec();
        delete d;
    }
    carregaCliente();
    carregaLista();
}
