#include "sales/FrmPesqRepreGeral.h"

#include "core/Mensagens.h"
#include "sales/PesquisasVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TfrmPesqRepreGeral);

TfrmPesqRepreGeral::TfrmPesqRepreGeral(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("frmPesqRepreGeral"));
    setWindowTitle(QStringLiteral("SELECIONE O REPRESENTANTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    wwDBGrid1 = CriaGradeLeitura(this, "wwDBGrid1", {QStringLiteral("Nome"), QStringLiteral("CPF")});
    wwDBGrid1->setColumnWidth(0, 300);
    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(QStringLiteral("Duplo clique ou ENTER sobre um representante para selecioná-lo."));
    btnSelecionar = CriaBotao(this, "btnSelecionar", QStringLiteral("Selecionar              "));
    cxButton1 = CriaBotao(this, "cxButton1", QStringLiteral("Cad. Representante "));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cxButton1);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(wwDBGrid1, 1);
    lay->addWidget(LblDica);
    lay->addLayout(botoes);
    resize(560, 380);
    LigaEnterNaGrade(wwDBGrid1, [this] { btnSelecionarClick(); });
    connect(wwDBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmPesqRepreGeral::btnSelecionarClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmPesqRepreGeral::btnSelecionarClick);
    connect(cxButton1, &QPushButton::clicked, this, &TfrmPesqRepreGeral::cxButton1Click);
    m_p.LigaPrevineFormHide(this);
}

void TfrmPesqRepreGeral::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TfrmPesqRepreGeral::Carrega()
{
    wwDBGrid1->setRowCount(0);
    QList<PesquisasVenda::TLinha> linhas;
    TentaCadastro(m_p, [&] { linhas = PesquisasVenda::Representantes(m_p, iCodCli); });
    for (const auto& l : linhas) {
        const int r = wwDBGrid1->rowCount();
        wwDBGrid1->insertRow(r);
        auto* nome = new QTableWidgetItem(l.sNome);
        nome->setData(Qt::UserRole, l.iCod);
        wwDBGrid1->setItem(r, 0, nome);
        wwDBGrid1->setItem(r, 1, new QTableWidgetItem(l.sCpf));
    }
    if (wwDBGrid1->rowCount() > 0)
        wwDBGrid1->setCurrentCell(0, 0);
}

void TfrmPesqRepreGeral::btnSelecionarClick()
{
    const int l = wwDBGrid1->currentRow();
    if (l < 0 || !wwDBGrid1->item(l, 0)) {
        m_p.Mensagens().Aviso(QStringLiteral("Não existem REPRESENTANTES na grade."), QStringLiteral("Aviso"));
        return;
    }
    iCodRep = wwDBGrid1->item(l, 0)->data(Qt::UserRole).toInt();
    m_representante = iCodRep;
    accept();
}

void TfrmPesqRepreGeral::cxButton1Click()
{
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadUserCli"), m_p, this, {{"iCodCli", iCodCli}});
    Carrega();
}
