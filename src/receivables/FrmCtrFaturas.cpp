/*
 * Lists invoices with their items and payments, shows the total of the list, and leads from it to
 * an issued invoice, a new AVULSA one, a print or a PDF. The base window supplies the filter
 * controls and the three grids; this class arranges them and adds the sort order and the total.
 * UltimoFiltro, the filter of the last listing, is the shared state: total and reports read it
 * instead of the controls, so they describe the rows on screen. A listing therefore has to come
 * before a report. Opening an invoice ends in Filtra, because the dialog may have changed what the
 * grid shows.
 */
#include "receivables/FrmCtrFaturas.h"

#include "core/Mensagens.h"
#include "core/TipoFatura.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "finance/AjudaFinanceiro.h"
#include "receivables/FrmDMImpCtrFaturas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrFaturas);

TFrmCtrFaturas::TFrmCtrFaturas(TDMPrincipal& principal, QWidget* parent) : TJanelaListaFaturas(principal, parent, true)
{
    setObjectName(QStringLiteral("FrmCtrFaturas"));
    setWindowTitle(s("CONTROLE DE FATURAS"));
    // Cleared so that the window opens with the period in force.
    Periodo->chkignora->setChecked(false);

    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);
    EdtTotal->setText(s("0,00"));
    auto* total = new QGroupBox(s("TOTAL NA GRADE"), this);
    total->setObjectName(QStringLiteral("GrpTotal"));
    auto* lt = new QHBoxLayout(total);
    lt->setContentsMargins(6, 2, 6, 4);
    lt->addWidget(EdtTotal);

    BtnSalvaEmCSV = CriaBotao(this, "BtnSalvaEmCSV", s("Salvar em *.CSV"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    btnNovaFatura = CriaBotao(this, "btnNovaFatura", s("Nova fatura"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    QAction* imprimir = PopImprimir->addAction(s("Imprimir"));
    imprimir->setObjectName(QStringLiteral("Semdetalhes1"));
    QAction* pdf = PopImprimir->addAction(s("Salvar em *.PDF"));
    pdf->setObjectName(QStringLiteral("SalvaremPDF1"));
    connect(imprimir, &QAction::triggered, this, [this] { Semdetalhes1Click(); });
    // The lambda drops the bool that triggered sends and leaves sArquivo at its default, so the
    // menu entry asks for a path.
    connect(pdf, &QAction::triggered, this, [this] { SalvaremPDF1Click(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { SalvaCSV(); });
    connect(btnNovaFatura, &QPushButton::clicked, this, &TFrmCtrFaturas::btnNovaFaturaClick);
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Acessar/Gerar/Imprimir relatório de faturas"), 27),
           AjudaFinanceiro::PassoAPasso(s("Definir/Lançar desconto na fatura"), 28),
           AjudaFinanceiro::PassoAPasso(s("Efetuar/Lançar recebimento da fatura"), 29),
           AjudaFinanceiro::PassoAPasso(s("Remover itens da fatura"), 30)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});
    ajuda->setToolTip(s("Instruções"));

    // The header sends sectionClicked only while its sections are clickable, and sorting by title
    // depends on that signal.
    DbGridFaturas->horizontalHeader()->setSectionsClickable(true);
    connect(DbGridFaturas->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrFaturas::DbGridFaturasTitleButtonClick);
    connect(DbGridFaturas, &QTableView::doubleClicked, this, [this] { DbGridFaturasDblClick(); });

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(Periodo);
    filtros->addWidget(GrpPesquisar);
    filtros->addWidget(total);
    filtros->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(GrpCliente, 1);
    botoes->addWidget(BtnSalvaEmCSV, 0, Qt::AlignBottom);
    botoes->addWidget(BtnImprimir, 0, Qt::AlignBottom);
    botoes->addWidget(btnNovaFatura, 0, Qt::AlignBottom);
    botoes->addWidget(ajuda, 0, Qt::AlignBottom);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(filtros);
    lay->addLayout(botoes);
    // The stretches 3, 1 and 1 share the height: of 500 pixels the invoices get about 300 and the
    // items and payments about 100 each.
    lay->addWidget(DbGridFaturas, 3);
    lay->addWidget(DbGridItens, 1);
    lay->addWidget(DbGridPgts, 1);
    resize(1000, 680);
}

TFrmCtrFaturas::~TFrmCtrFaturas() = default;

void TFrmCtrFaturas::inicia()
{
    // -1 means that no customer is chosen yet; btnNovaFaturaClick refuses it.
    iCodCliSel = -1;
    sTipoOrder = QStringLiteral("NUMEROFATURA");
}

TFiltroFaturas TFrmCtrFaturas::Filtro()
{
    TFiltroFaturas f = TJanelaListaFaturas::Filtro();
    // The order is a field name, which SQL cannot take as a bound value. In this class it is
    // either NUMEROFATURA or a name that OrdemValida accepted, and new code that sets it has to
    // keep to that.
    f.sOrdem = sTipoOrder;
    return f;
}

bool TFrmCtrFaturas::Filtra()
{
    // When the base listing fails, the total keeps its old text and no total query is run.
    if (!TJanelaListaFaturas::Filtra())
        return false;
    try {
        EdtTotal->setText(Logica.Total(UltimoFiltro).Texto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        // False here means that only the total failed; the rows have been listed by then.
        return false;
    }
    return true;
}

void TFrmCtrFaturas::DbGridFaturasTitleButtonClick(int iColuna)
{
    // The signal gives the logical column, which is also the column of the query, so the field is
    // found by position even if the user has moved the columns.
    const QString campo = m_lista->record().fieldName(iColuna);
    if (TListaFaturas::OrdemValida(campo)) {
        sTipoOrder = campo;
        Filtra();
    } else {
        // Any other title: the number order, shown at the next filtering.
        sTipoOrder = QStringLiteral("NUMEROFATURA");
    }
}

void TFrmCtrFaturas::DbGridFaturasDblClick()
{
    if (m_lista->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum FATURA na grade para ser visualizada."), kAviso);
        return;
    }
    // Without a current row the index gives -1 and row 0 is taken instead. That row exists,
    // because an empty list has returned above.
    const int linha = DbGridFaturas->currentIndex().row() >= 0 ? DbGridFaturas->currentIndex().row() : 0;
    // The status is trimmed so that padding blanks cannot spoil the comparison with EM.
    if (m_lista->Campo(linha, QStringLiteral("STATUS")).toString().trimmed() != QLatin1String("EM")) {
        m_p.Mensagens().Aviso(s("Você só pode visualizar FATURAS emitidas."), kAviso);
        return;
    }
    const int cod = CodFatura(linha);
    QString tipo;
    try {
        // The type is read from the table by invoice code, since it decides how the dialog is
        // opened. A failed query stops here, before any window appears.
        tipo = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_TIPO_FATURA FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {cod})
                   .toString()
                   .trimmed();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    const bool avulsa = tipo == Codigo(TTipoFatura::Avulsa);
    // One dialog serves both types; only the name of the flag changes. An AVULSA invoice sends
    // bAvulsa as true, another one sends bVisualizar, and the flag not chosen is not sent at all.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmPgtFatura"), m_p, this,
                                {{"icodFatura", cod}, {avulsa ? "bAvulsa" : "bVisualizar", true}});
    Filtra();
}

void TFrmCtrFaturas::btnNovaFaturaClick()
{
    // Both rights are needed, and 237 is not asked about when 247 is already refused.
    if (!m_p.TemAutorizacao(247) || !m_p.TemAutorizacao(237)) {
        Filtra();
        return;
    }
    // A single customer has a code of 2 or more, so the -1 set by inicia stops here and the focus
    // goes to the customer box.
    if (iCodCliSel < 2) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um CLIENTE."), kAviso);
        EdtCliente->setFocus();
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Deseja criar uma fatura AVULSA para o cliente selecionado?\rNesta fatura não haverá PRODUTOS "
                                   "e SERVIÇOS.\rSendo assim, não será possível emitir NFC-e nem SAT para esta fatura."),
                                 kPergunta)) {
        // With the automatic cash, or with no cash at all, the invoice window can open directly.
        // Otherwise the way leads through the cash window, which receives the customer and the
        // AVULSA flags.
        if (m_p.bCaixaAuto || m_p.bSemCaixa) {
            // The code -1 goes with bNovaAvulsa because there is no invoice yet. The cash day is
            // asked for only in automatic mode; without a cash it is passed as -1.
            Janelas::AbreModalEsmaecido(QStringLiteral("TFrmFatura"), m_p, this,
                                        {{"iCodFatura", -1},
                                         {"iCodCliente", iCodCliSel},
                                         {"icodCxa", m_p.iCodCxaAuto},
                                         {"iCodDiaCxa", m_p.bCaixaAuto ? m_p.DiaMovimentoCaixaAutomatico() : -1},
                                         {"bAvulsa", true},
                                         {"bNovaAvulsa", true},
                                         {"bCaixaAuto", m_p.bCaixaAuto}});
        } else {
            // Right 149 matters only on the path through the cash window. A refusal returns
            // without listing again, as nothing has changed.
            if (!m_p.TemAutorizacao(149))
                return;
            // Properties go by name, and the names differ: the customer is iCodCli for this window
            // but iCodCliente for TFrmFatura.
            Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCaixa"), m_p, this,
                                        {{"bAvulsa", true}, {"bNovaAvulsa", true}, {"iCodCli", iCodCliSel}});
        }
    }
    Filtra();
}

// Fills the report for both the print and the PDF, so the two carry the same data. If the user
// changes the dates without filtering again, the query, the period text and the total still belong
// to the listed rows.
void TFrmCtrFaturas::PreparaImpressao(TFrmDMImpCtrFaturas& imp)
{
    const TListaFaturas::TConsulta c = TListaFaturas::Lista(UltimoFiltro);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.sDataPeriodo = UltimoFiltro.bSemPeriodo ? s("Sem Filtro")
                                                : UltimoFiltro.dIni.toString(QStringLiteral("dd/MM/yyyy")) + s(" à ")
                                                      + UltimoFiltro.dFim.toString(QStringLiteral("dd/MM/yyyy"));
    imp.iQtdCop = 1;
    imp.sTotal = EdtTotal->text();
}

bool TFrmCtrFaturas::Semdetalhes1Click()
{
    TFrmDMImpCtrFaturas imp(m_p);
    // The report object starts without a query, so this has to come before Imprimir.
    PreparaImpressao(imp);
    if (imp.Imprimir(this))
        return true;
    m_p.Mensagens().Erro(s("Não foi possível imprimir o relatório: ") + imp.Erro(), QStringLiteral("ERRO"));
    return false;
}

bool TFrmCtrFaturas::SalvaremPDF1Click(const QString& sArquivo)
{
    // A path passed by the caller skips the dialog.
    const QString caminho = sArquivo.isEmpty() ? Texto::PedeCaminhoSalvaPDF(s("FATURAS"), m_p.Mensagens(), this) : sArquivo;
    // A cancelled dialog writes nothing.
    if (caminho.trimmed().isEmpty())
        return false;
    TFrmDMImpCtrFaturas imp(m_p);
    PreparaImpressao(imp);
    if (imp.GerarPDF(caminho))
        return true;
    // The caller gets false for every failure, but a message appears only when the report left an
    // error text.
    if (!imp.Erro().isEmpty())
        m_p.Mensagens().Erro(s("Não foi possível gerar o PDF: ") + imp.Erro(), QStringLiteral("ERRO"));
    return false;
}
