/*
 * Builds the window that picks another invoice of one customer and merges it into the invoice
 * being received. The constructor adds this window's own filters to the search controls of
 * TJanelaListaFaturas. A click on a filter or Enter in the number field calls Filtra, and Filtro
 * supplies the conditions on top of the base's own. The merge itself is left to TFaturasCli, and
 * the window is accepted only if that reports success.
 */
#include "invoicing/FrmFaturasCli.h"

#include "invoicing/FaturasCli.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmFaturasCli);

// The period group, the search group and the three grids belong to the base and exist before this
// body runs. They are only placed in the layout here.
TFrmFaturasCli::TFrmFaturasCli(TDMPrincipal& principal, QWidget* parent) : TJanelaListaFaturas(principal, parent, false)
{
    setObjectName(QStringLiteral("FrmFaturasCli"));
    setWindowTitle(s("FATURAS DO CLIENTE"));
    m_sTituloCliente = s("Nome");

    EdtNomeCli = CriaSomenteLeitura(this, "EdtNomeCli");
    EdtCodCli = CriaSomenteLeitura(this, "EdtCodCli");
    EdtCodCli->setMaximumWidth(80);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("Cliente"), this));
    topo->addWidget(EdtNomeCli, 1);
    topo->addWidget(EdtCodCli);

    RbTodas = cria<QRadioButton>(this, "RbTodas");
    RbTodas->setText(s("Todas"));
    RbTodas->setChecked(true);
    RbComPrevisto = cria<QRadioButton>(this, "RbComPrevisto");
    RbComPrevisto->setText(s("Com previsto"));
    auto* filtros = new QGroupBox(s("FILTROS"), this);
    filtros->setObjectName(QStringLiteral("GrpFiltros"));
    auto* lf = new QVBoxLayout(filtros);
    lf->setContentsMargins(6, 2, 6, 4);
    // Adding both buttons to the group box's layout makes them its children, so Qt lets only one
    // be checked without a button group.
    lf->addWidget(RbTodas);
    lf->addWidget(RbComPrevisto);
    connect(RbTodas, &QRadioButton::clicked, this, [this] { Filtra(); });
    connect(RbComPrevisto, &QRadioButton::clicked, this, [this] { Filtra(); });

    EdtNumOsVnd = cria<QLineEdit>(this, "EdtNumOsVnd");
    EdtNumOsVnd->setMaximumWidth(110);
    // textEdited reports only what the user types, so the setText inside does not call this
    // handler again. A typed "os12" becomes "OS12" as it is entered.
    connect(EdtNumOsVnd, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdtNumOsVnd->setText(t.toUpper());
    });
    connect(EdtNumOsVnd, &QLineEdit::returnPressed, this, [this] { Filtra(); });
    // GrpPesquisar must have a QGridLayout, because the cast is not checked. The added widgets
    // take columns 3 to 6 of row 0.
    auto* lp = static_cast<QGridLayout*>(GrpPesquisar->layout());
    lp->addWidget(new QLabel(s("ou"), GrpPesquisar), 0, 3);
    lp->addWidget(new QLabel(s("Número OS/Venda:"), GrpPesquisar), 0, 4);
    lp->addWidget(EdtNumOsVnd, 0, 5);
    lp->addWidget(new QLabel(s("<enter>"), GrpPesquisar), 0, 6);

    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    connect(BtnSelecionar, &QPushButton::clicked, this, [this] { BtnSelecionarClick(); });

    auto* linha = new QHBoxLayout;
    linha->addWidget(filtros);
    linha->addWidget(Periodo);
    linha->addStretch(1);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(GrpPesquisar, 1);
    pesquisa->addWidget(BtnSelecionar, 0, Qt::AlignBottom);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(topo);
    lay->addLayout(linha);
    lay->addLayout(pesquisa);
    lay->addWidget(DbGridFaturas, 3);
    lay->addWidget(DbGridItens, 1);
    lay->addWidget(DbGridPgts, 1);
    resize(1000, 600);
}

TFrmFaturasCli::~TFrmFaturasCli() = default;

void TFrmFaturasCli::inicia()
{
    // The period is switched off first, outside the try, so it holds even when the customer's name
    // cannot be read.
    Periodo->chkignora->setChecked(true);
    try {
        EdtNomeCli->setText(iCodCli == 0 ? QStringLiteral("TODOS") : Logica.NomeCliente(iCodCli).toUpper());
        EdtCodCli->setText(QString::number(iCodCli));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
}

TFiltroFaturas TFrmFaturasCli::Filtro()
{
    TFiltroFaturas f = TJanelaListaFaturas::Filtro();
    // Only this customer's invoices, never the one being received; a number typed in
    // "Número da fatura:" wins over one in "Número OS/Venda:".
    f.iCodCliSel = iCodCli;
    f.bSoDoCliente = true;
    f.iExcluiFatura = iCodFatura;
    f.bComPrevisto = RbComPrevisto->isChecked();
    // The order or sale number is read only when the invoice number is blank after trimming, so
    // text left in the second field has no effect while the first is filled.
    if (EdtNumFatura->text().trimmed().isEmpty())
        f.iNumeroOsVenda = TListaFaturas::NumeroPesquisa(EdtNumOsVnd->text(), m_p.Mensagens());
    return f;
}

bool TFrmFaturasCli::BtnSelecionarClick()
{
    // CodFatura is asked only when the list has rows. With an empty list -1 goes to Unifica, whose
    // answer decides.
    const int origem = m_lista->rowCount() > 0 ? CodFatura() : -1;
    TFaturasCli unifica(m_p);
    // A refused merge returns before the list is touched, so the user can choose another invoice
    // in the same window.
    if (!unifica.Unifica(origem, iCodFatura))
        return false;
    m_lista->clear();
    accept();
    return true;
}
