/*
 * Builds the list of order lines for the customer, period and kind of item on screen, and hands
 * its totals to the report. Each rebuild goes through geralista, which adds the kind of item to
 * the base window's filter, opens the rows and totals together and then records the filter it
 * used. preencheModulo works from that record and the stored totals, not from the controls, so the
 * paper follows the last list that was built.
 */
#include "orders/FrmRelatdet.h"

#include "orders/FrmDMImpRelatOS.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatdet);

TFrmRelatdet::TFrmRelatdet(TDMPrincipal& principal, QWidget* pai) : TFrmRelatorioOsBase(principal, pai, true)
{
    setObjectName(s("FrmRelatdet"));
    setWindowTitle(s("RELATÓRIO DETALHADO DE ORDENS DE SERVIÇOS"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    using O = TRelatorioOs::TOrdem;
    m_titulos = {{0, O::Numero}, {6, O::Placa}, {7, O::Entrada}, {8, O::Saida}};
    auto* lay = new QVBoxLayout(this);

    auto* caixa = new QGroupBox(s("  CLIENTE SELECIONADO  "), this);
    auto* cli = new QHBoxLayout(caixa);
    cli->addWidget(CmbCliente, 1);
    cli->addWidget(new QLabel(s("Veículo:"), caixa));
    cli->addWidget(CmbVeiculo);
    cli->addWidget(BtnTodos);
    lay->addWidget(caixa);
    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(s("Nome:"), this));
    LblNome = cria<QLabel>(this, "LblNome");
    nome->addWidget(LblNome, 1);
    lay->addLayout(nome);

    auto* filtros = criaFiltros();
    RbTodos = cria<QRadioButton>(this, "RbTodos");
    RbTodos->setText(s("Produtos e Serviços"));
    RbTodos->setChecked(true);
    RbProdutos = cria<QRadioButton>(this, "RbProdutos");
    RbProdutos->setText(s("Produtos"));
    RbServicos = cria<QRadioButton>(this, "RbServicos");
    RbServicos->setText(s("Serviços"));
    auto* tipos = new QGroupBox(this);
    auto* lt = new QHBoxLayout(tipos);
    lt->setContentsMargins(4, 0, 4, 0);
    for (QRadioButton* r : {RbTodos, RbProdutos, RbServicos}) {
        lt->addWidget(r);
        // Every click of a kind rebuilds, as a click of a date kind does.
        connect(r, &QRadioButton::clicked, this, [this] { geralista(); });
    }
    // Goes in front of the last item already in the row, which stays last: with 5 items the group
    // takes index 4 and the old last one moves to 5.
    filtros->insertWidget(filtros->count() - 1, tipos);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid, 1);

    auto* rodape = criaBotoes();
    rodape->addStretch();
    rodape->addWidget(new QLabel(s("Total"), this));
    rodape->addWidget(LblTotal);
    auto* base = new QLabel(s("c/ base no Total da OS"), this);
    base->setEnabled(false);
    rodape->addWidget(base);
    lay->addLayout(rodape);
    resize(1000, 640);
}

void TFrmRelatdet::aoMostrar()
{
    TFrmRelatorioOsBase::aoMostrar();
    // The customer and plate are placed before geralista, because it reads the current row of
    // CmbCliente for the name and the filter.
    PosicionaCliente(iCodCli, sPlaca);
    geralista();
}

TRelatorioOs::TItens TFrmRelatdet::Itens() const
{
    if (RbProdutos->isChecked())
        return TRelatorioOs::TItens::Produtos;
    if (RbServicos->isChecked())
        return TRelatorioOs::TItens::Servicos;
    return TRelatorioOs::TItens::Todos;
}

void TFrmRelatdet::geralista()
{
    const int cli = CmbCliente->currentIndex();
    // With no customer the index is -1 and there is no item to read, so the name is blank.
    // Otherwise the combo row is used directly as the row of QryCli, and the two must keep the
    // same order.
    LblNome->setText(cli < 0 ? QString() : QryCli->item(cli, 0)->text());
    TRelatorioOs::TFiltro f = Filtro();
    f.itens = Itens();
    THistoricoVec::TTotais t;
    // Rows and totals are read inside one guarded step. If it fails, the return leaves the
    // recorded filter, the three totals and LblTotal as the last good list set them.
    if (!TentaCadastro(m_p, [&] {
            m_rel.AbreDetalhe(*QryLista, f);
            t = m_rel.TotaisDetalhe(f);
        }))
        return;
    guardaFeito(f, TRelatorioOs::SqlDetalhe(f));
    TRelatorioOs::AjustaGradeDetalhe(*DBGrid);
    dTot = t.bruto;
    dDesc = t.desconto;
    dTotLiq = t.liquido;
    LblTotal->setText(dTotLiq.TextoSimples());
}

void TFrmRelatdet::preencheModulo(TFrmDMImpRelatOS& dm)
{
    dm.TipoImpressao = ImpRelatOS::RelatOSDet;
    dm.dTotal = dTot;
    dm.dDesconto = dDesc;
    dm.dLiquido = dTotLiq;
    // Taken from the recorded filter: if a click on "Produtos" failed to rebuild, the title still
    // names the kind the totals belong to.
    const TRelatorioOs::TItens itens = FiltroFeito().itens;
    dm.sTitulo = itens == TRelatorioOs::TItens::Produtos   ? s("Relatório Detalhado de Ordens de Serviço [APENAS PRODUTOS]")
                 : itens == TRelatorioOs::TItens::Servicos ? s("Relatório Detalhado de Ordens de Serviço [APENAS SERVIÇOS]")
                                                            : s("Relatório Detalhado de Ordens de Serviço");
}
