/*
 * Lists one customer's orders with their net total and leads from there to the detailed report or
 * back to a chosen order. The caller's properties are applied when the window shows: the customer
 * is placed first, and the list is then built if bGerar asks for it. geralista keeps the filter
 * and total of the last successful list, which printing uses, while the detailed report receives
 * the current state of the controls.
 */
#include "orders/FrmRelatorioOS.h"

#include "orders/FrmDMImpRelatOS.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatorioOS);

TFrmRelatorioOS::TFrmRelatorioOS(TDMPrincipal& principal, QWidget* pai) : TFrmRelatorioOsBase(principal, pai, false)
{
    setObjectName(s("FrmRelatorioOS"));
    setWindowTitle(s("RELATÓRIO DE ORDENS DE SERVIÇOS"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    using O = TRelatorioOs::TOrdem;
    m_titulos = {{0, O::Numero}, {1, O::Entrada}, {2, O::Saida}, {9, O::Veiculo}, {10, O::Placa}};
    auto* lay = new QVBoxLayout(this);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(new QLabel(s("Cliente:"), this));
    escolha->addWidget(CmbCliente, 1);
    escolha->addWidget(new QLabel(s("Veículo:"), this));
    escolha->addWidget(CmbVeiculo);
    escolha->addWidget(BtnTodos);
    lay->addLayout(escolha);
    lay->addLayout(criaFiltros());
    lay->addWidget(DBGrid, 1);

    auto* rodape = criaBotoes();
    BtnDetalhado = CriaBotao(this, "BtnDetalhado", s("Detal&hado"));
    BtnInstrucoes = CriaBotao(this, "BtnInstrucoes", s("Instruções"));
    rodape->addWidget(BtnDetalhado);
    rodape->addWidget(BtnInstrucoes);
    rodape->addStretch();
    rodape->addWidget(new QLabel(s("Total R$"), this));
    rodape->addWidget(LblTotal);
    lay->addLayout(rodape);

    connect(BtnDetalhado, &QPushButton::clicked, this, &TFrmRelatorioOS::BtnDetalhadoClick);
    connect(DBGrid, &QTableView::doubleClicked, this, &TFrmRelatorioOS::DBGridDblClick);
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(s("/video-aula/video-aulas.asp?tema=relatorio-os"));
        // An empty or invalid address is caught before openUrl is tried, and a failed openUrl ends
        // in the same message.
        if (!url.isValid() || url.isEmpty() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    resize(1000, 620);
}

void TFrmRelatorioOS::aoMostrar()
{
    TFrmRelatorioOsBase::aoMostrar();
    // A code of 0 or less means the caller chose no customer, and the box stays as the base window
    // left it.
    if (iCodCli > 0)
        PosicionaCliente(iCodCli);
    // Without the customer among the active ones the box shows the document's name as given.
    if (CmbCliente->currentIndex() < 0 && !sCliente.isEmpty())
        CmbCliente->setPlaceholderText(sCliente);
    // Has to come last: geralista refuses to run without a selected customer, so building before
    // PosicionaCliente would show its message instead of the list.
    if (bGerar)
        geralista();
}

void TFrmRelatorioOS::geralista()
{
    if (ClienteEscolhido() <= 0) {
        // A plain message, under the program's name.
        m_p.Mensagens().Informacao(s("Selecione um Cliente"), QCoreApplication::applicationName());
        CmbCliente->setFocus();
        return;
    }
    const TRelatorioOs::TFiltro f = Filtro();
    TCentavos total;
    // The total goes to a local first, so a failed query leaves dTot and the label with the
    // figures of the previous list.
    if (!TentaCadastro(m_p, [&] { total = m_rel.AbreResumo(*QryLista, f); }))
        return;
    guardaFeito(f, TRelatorioOs::SqlResumo(f));
    TRelatorioOs::AjustaGradeResumo(*DBGrid);
    dTot = total;
    LblTotal->setText(dTot.TextoSimples());
}

void TFrmRelatorioOS::preencheModulo(TFrmDMImpRelatOS& dm)
{
    dm.TipoImpressao = ImpRelatOS::RelatOS;
    dm.dTotal = dTot;
}

void TFrmRelatorioOS::DBGridDblClick(const QModelIndex& i)
{
    // Only the order window can show the chosen order; from elsewhere the click does nothing.
    if (!bAbreOS || !i.isValid())
        return;
    // The code comes from its own column of the clicked row, whichever cell was hit. toInt gives 0
    // for an empty or non-numeric cell, which the next test turns away.
    const int cod = QryLista->index(i.row(), TRelatorioOs::kColCodOs).data().toInt();
    if (cod <= 0)
        return;
    // Stored before accept, so that the property escolha already holds the order when the dialog
    // closes.
    m_ordemEscolhida = cod;
    accept();
}

void TFrmRelatorioOS::BtnDetalhadoClick()
{
    const int cli = ClienteEscolhido();
    // The dates are those in the pickers now, even if the list was built for others, and no list
    // needs to have been built.
    Janelas::AbreModal(s("TFrmRelatdet"), m_p, this,
                       {{"iCodCli", cli}, {"sPlaca", PlacaEscolhida()}, {"dDataIni", DtIni->date()}, {"dDataFim", DtFim->date()}});
}
