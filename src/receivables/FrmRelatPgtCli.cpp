/*
 * Builds one customer's payment list, its totals and its exports. Picking a customer, changing the
 * period or clicking a status box ends in Filtra, which reads the rows again through TRelatPgtCli
 * and refills the payments grid, the line list behind it and the totals. A click on the first
 * column of a payment opens its invoice, and a click on the first column of that invoice opens its
 * items, through the invoice code kept between the two steps. Reports take the filter from the
 * controls and the totals from the last Filtra, while the CSV is written from the grid's model.
 */
#include "receivables/FrmRelatPgtCli.h"

#include "invoicing/GradeFatura.h"
#include "invoicing/GradeListaFaturas.h"
#include "invoicing/ListaFaturas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "finance/AjudaFinanceiro.h"
#include "online/EnviodeEmail.h"
#include "receivables/FrmDMImpPagtosCli.h"
#include "reports/Relatorio.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatPgtCli);

namespace {

QString dataRelatPgtCli(const QDate& d)
{
    // An invalid date, such as one read from a NULL column, becomes an empty cell.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Shows an "S" flag as a ticked box and any other value as an unticked one, with the flag's own
// text beside it.
QStandardItem* marcaRelatPgtCli(const QString& sFlag)
{
    auto* i = new QStandardItem(sFlag);
    i->setEditable(false);
    i->setCheckable(true);
    // setCheckable(true) also lets the user toggle the box. Clearing that flag keeps the box drawn
    // from its check state but read-only, so a click cannot make the grid differ from the
    // database.
    i->setFlags(i->flags() & ~Qt::ItemIsUserCheckable);
    i->setCheckState(sFlag == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
    return i;
}

} // namespace

// Builds the controls and connects them without reading any payment; the first load waits for
// showEvent.
TFrmRelatPgtCli::TFrmRelatPgtCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmRelatPgtCli"));
    setWindowTitle(s("RELATÓRIO DE PAGAMENTOS DO CLIENTE"));
    m_p.LigaPrevineFormHide(this);

    ImgPesqCli = cria<QToolButton>(this, "ImgPesqCli");
    ImgPesqCli->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgPesqCli->setCursor(Qt::PointingHandCursor);
    ImgPesqCli->setToolTip(s("Pesquisar cliente"));
    EdtNome = CriaSomenteLeitura(this, "EdtNome");
    EdtCnpj = CriaSomenteLeitura(this, "EdtCnpj");
    EdtFantasia = CriaSomenteLeitura(this, "EdtFantasia");
    auto* cliente = new QGroupBox(s("CLIENTE"), this);
    cliente->setObjectName(QStringLiteral("GrpCliente"));
    auto* lc = new QGridLayout(cliente);
    lc->setContentsMargins(6, 2, 6, 4);
    lc->addWidget(ImgPesqCli, 0, 0, 2, 1);
    lc->addWidget(new QLabel(s("Cliente"), cliente), 0, 1);
    lc->addWidget(EdtNome, 0, 2, 1, 3);
    lc->addWidget(new QLabel(s("CNPJ/CPF"), cliente), 1, 1);
    lc->addWidget(EdtCnpj, 1, 2);
    lc->addWidget(new QLabel(s("Fantasia"), cliente), 1, 3);
    lc->addWidget(EdtFantasia, 1, 4);
    connect(ImgPesqCli, &QToolButton::clicked, this, &TFrmRelatPgtCli::ImgPesqCliClick);

    Periodo = new TGrupoPeriodo(m_p, this, true, s("até"));
    // Filtra uses the check boxes, models and grids created further down, so the period must not
    // emit this signal before the constructor ends. Periodo->Inicia is therefore called in
    // showEvent.
    connect(Periodo, &TGrupoPeriodo::mudou, this, [this] { Filtra(); });

    auto* totais = new QGroupBox(s("TOTAIS"), this);
    totais->setObjectName(QStringLiteral("GrpTotais"));
    auto* lt = new QFormLayout(totais);
    lt->setContentsMargins(6, 2, 6, 4);
    // Each entry pairs the address of a member pointer with its object name and caption, so the
    // loop both creates the box and stores it in the member.
    const QList<QPair<QLineEdit**, QPair<const char*, const char*>>> caixas{{&EdtGrade, {"EdtGrade", "Na grade"}},
                                                                              {&EdtQuitado, {"EdtQuitado", "Quitado"}},
                                                                              {&EdtAberto, {"EdtAberto", "Em aberto"}},
                                                                              {&EdtAtraso, {"EdtAtraso", "Em atraso"}}};
    for (const auto& [caixa, nomes] : caixas) {
        *caixa = CriaSomenteLeitura(totais, nomes.first, true);
        (*caixa)->setText(s("0,00"));
        lt->addRow(s(nomes.second), *caixa);
    }

    auto* mostrar = new QGroupBox(s("MOSTRAR PAGAMENTOS"), this);
    mostrar->setObjectName(QStringLiteral("GrpMostrar"));
    auto* lm = new QVBoxLayout(mostrar);
    lm->setContentsMargins(6, 2, 6, 4);
    const QList<QPair<QCheckBox**, QPair<const char*, const char*>>> status{{&ChkQuitados, {"ChkQuitados", "Quitados"}},
                                                                              {&ChkAberto, {"ChkAberto", "Em Aberto (sem baixa)"}},
                                                                              {&ChkAtraso, {"ChkAtraso", "Em Atraso"}}};
    for (const auto& [box, nomes] : status) {
        *box = cria<QCheckBox>(mostrar, nomes.first);
        (*box)->setText(s(nomes.second));
        (*box)->setChecked(true);
        lm->addWidget(*box);
        // The lambda outlives the loop and its list, so it captures a copy of the pointer and not
        // the loop's binding.
        QCheckBox* b = *box;
        // clicked comes from the user's clicks and not from setChecked, so Filtra can tick the
        // boxes again without calling itself.
        connect(b, &QCheckBox::clicked, this, [this, b] { statusClicado(b); });
    }

    BtnOpcoes = CriaBotao(this, "BtnOpcoes", s("Opções"));
    PopOpcoes = new QMenu(this);
    PopOpcoes->setObjectName(QStringLiteral("PopOpcoes"));
    connect(PopOpcoes->addAction(s("Imprimir")), &QAction::triggered, this, [this] { GeraRelatorio(TtipoRelatorios::tpImprimir); });
    connect(PopOpcoes->addAction(s("Enviar por e-mail")), &QAction::triggered, this,
            [this] { GeraRelatorio(TtipoRelatorios::tpPorMail); });
    connect(PopOpcoes->addAction(s("Salvar em PDF")), &QAction::triggered, this, [this] { GeraRelatorio(TtipoRelatorios::tpGerarPDF); });
    connect(PopOpcoes->addAction(s("Salvar em CSV")), &QAction::triggered, this, [this] { SalvaCSV(); });
    connect(BtnOpcoes, &QPushButton::clicked, this, [this] { PopOpcoes->popup(QCursor::pos()); });
    QPushButton* ajuda = AjudaFinanceiro::CriaBotao(m_p, this, {{QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});
    ajuda->setToolTip(s("Instruções"));

    // The column order must match the cells that Filtra appends, and column 0 must stay the
    // invoice, because the click handler tests for it.
    m_pgts = new QStandardItemModel(0, 8, this);
    m_pgts->setHorizontalHeaderLabels({s("Fatura"), s("Forma de Pagamento"), s("Pagamento"), s("Bom para"), s("Baixa"), s("Fluxo"),
                                       s("Valor"), s("Situação")});
    m_fatura = new QStandardItemModel(0, 4, this);
    m_fatura->setHorizontalHeaderLabels({s("Ítens"), s("Nº Fatura"), s("Data"), s("Total R$")});
    m_itens = GradeListaFaturas::ModeloItens(this);
    DbGridPgts = CriaGradeLista(this, "DbGridPgts", m_pgts);
    DbGridFatura = CriaGradeLista(this, "DbGridFatura", m_fatura);
    DbGridItens = CriaGradeLista(this, "DbGridItens", m_itens);
    // Both detail grids stay hidden until a payment or an invoice is expanded; while hidden they
    // take no room in the layout and the payments grid fills it.
    DbGridFatura->hide();
    DbGridItens->hide();
    Periodo->DefineDestinoEnter(DbGridPgts);
    // The grid row is used directly as an index into m_linhas, so the model's rows must keep the
    // order of that list.
    connect(DbGridPgts, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeFatura(i.row());
    });
    connect(DbGridFatura, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeItens();
    });

    auto* topo = new QHBoxLayout;
    topo->addWidget(cliente, 1);
    topo->addWidget(Periodo);
    auto* meio = new QHBoxLayout;
    meio->addWidget(totais);
    meio->addWidget(mostrar);
    meio->addStretch(1);
    meio->addWidget(BtnOpcoes, 0, Qt::AlignBottom);
    meio->addWidget(ajuda, 0, Qt::AlignBottom);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(topo);
    lay->addLayout(meio);
    lay->addWidget(DbGridPgts, 3);
    lay->addWidget(DbGridFatura, 1);
    lay->addWidget(DbGridItens, 1);
    resize(1000, 680);
}

// The widgets and models have the dialog or one of its boxes as parent, so Qt deletes them with
// it.
TFrmRelatPgtCli::~TFrmRelatPgtCli() = default;

// Qt sends this event at every show. m_iniciado limits the setup to the first one, so reopening
// the same dialog keeps its customer and period.
void TFrmRelatPgtCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    // Set before the calls below, so that another show event arriving while they run does not
    // start the setup again.
    m_iniciado = true;
    Periodo->Inicia();
    m_p.Maximiza(this);
    DefineCliente(-1);
    // The search opens by itself once, unless a customer was chosen meanwhile.
    QTimer::singleShot(1000, this, [this] {
        // The dialog is the timer's context object, so the call is dropped if the dialog is
        // destroyed within that second; isVisible covers one that was closed but still exists.
        if (iCodCli < 1 && isVisible())
            ImgPesqCliClick();
    });
}

// Empties the name boxes before the query, so a missing customer or a failed read never leaves the
// previous name on screen.
void TFrmRelatPgtCli::DefineCliente(int iCod)
{
    iCodCli = iCod;
    EdtNome->clear();
    EdtCnpj->clear();
    EdtFantasia->clear();
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS, CM_PES_SOA FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                    {iCod});
        if (q.next()) {
            EdtNome->setText(q.value(0).toString().trimmed());
            EdtCnpj->setText(TRelatPgtCli::MascaraDocumento(q.value(1).toString(), q.value(3).toString()));
            EdtFantasia->setText(q.value(2).toString().trimmed());
        } else {
            // A code without a row falls back to -1, which Filtro turns into 0 and GeraRelatorio
            // refuses.
            iCodCli = -1;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    // Runs even when no customer was found, so the payments of the previous one do not stay in the
    // grid.
    Filtra();
}

void TFrmRelatPgtCli::ImgPesqCliClick()
{
    // Leaving the search without a choice gives an empty optional, and the current customer and
    // list stay as they are.
    if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true))
        DefineCliente(c->iCodCli);
}

void TFrmRelatPgtCli::statusClicado(QCheckBox* box)
{
    // Which box was clicked does not matter, since Filtra reads the state of all three.
    Q_UNUSED(box);
    Filtra();
}

// Reads the controls as they are now. The field hoje is not filled here; Filtra sets it before
// reading.
TFiltroPgtCli TFrmRelatPgtCli::Filtro() const
{
    TFiltroPgtCli f;
    // Any code below 1 becomes 0: the -1 of an empty form gives 0, while 57 stays 57.
    f.iCodCli = iCodCli > 0 ? iCodCli : 0;
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.bQuitados = ChkQuitados->isChecked();
    f.bAberto = ChkAberto->isChecked();
    f.bAtraso = ChkAtraso->isChecked();
    return f;
}

// Reloads everything that depends on the filter. An open invoice and its items are closed too, as
// their payment may no longer be in the list.
void TFrmRelatPgtCli::Filtra()
{
    // With no status chosen the list could hold nothing, so after the warning all three boxes are
    // ticked and the load goes on with them.
    if (!ChkQuitados->isChecked() && !ChkAberto->isChecked() && !ChkAtraso->isChecked()) {
        m_p.Mensagens().Aviso(s("Necessário deixar alguma opção de: MOSTRAR - marcada."), kAviso);
        for (QCheckBox* b : {ChkQuitados, ChkAberto, ChkAtraso})
            b->setChecked(true);
    }
    TFiltroPgtCli f = Filtro();
    // Rows and m_linhas are emptied before the read, so a database error leaves an empty list and
    // not one that belongs to the old filter.
    m_pgts->removeRows(0, m_pgts->rowCount());
    m_fatura->removeRows(0, m_fatura->rowCount());
    m_itens->removeRows(0, m_itens->rowCount());
    DbGridFatura->hide();
    DbGridItens->hide();
    m_linhas.clear();
    TTotaisPgtCli t;
    try {
        // Today comes from DataServidor and not from the station's clock, so stations with
        // different clocks use the same date.
        f.hoje = m_p.DataServidor();
        TRelatorioPgtCli r = TRelatPgtCli(m_p).Le(f);
        // Only the line list is moved out of r; its totals are still intact for the next
        // statement.
        m_linhas = std::move(r.linhas);
        t = r.totais;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    // Appends one row per entry of m_linhas, in the same order, which ExpandeFatura relies on. An
    // invoice code of 0 or less is shown as a blank cell.
    for (const TLinhaPgtCli& l : m_linhas)
        m_pgts->appendRow({GradeFatura::Celula(l.iCodFatura > 0 ? QString::number(l.iCodFatura) : QString()),
                           GradeFatura::Celula(l.sTipoPgt), GradeFatura::Celula(dataRelatPgtCli(l.dData)),
                           GradeFatura::Celula(dataRelatPgtCli(l.dBomPara)), marcaRelatPgtCli(l.sBaixa), marcaRelatPgtCli(l.sFluxo),
                           GradeFatura::Celula(l.iValor.TextoSimples(), true), GradeFatura::Celula(l.sSituacao)});
    // The totals are kept as amounts besides being shown, because preparaModulo hands them to the
    // report.
    dGrade = t.iGrade;
    dQuitado = t.iQuitado;
    dAberto = t.iAberto;
    dAtraso = t.iAtraso;
    EdtGrade->setText(dGrade.Texto());
    EdtQuitado->setText(dQuitado.Texto());
    EdtAberto->setText(dAberto.Texto());
    EdtAtraso->setText(dAtraso.Texto());
}

bool TFrmRelatPgtCli::ExpandeFatura(int iLinha)
{
    // A row outside the list is refused without a message.
    if (iLinha < 0 || iLinha >= m_linhas.size())
        return false;
    const int fatura = m_linhas.at(iLinha).iCodFatura;
    try {
        // The count runs only for a positive code: code 0 gives false without a query, and code
        // 812 with three items gives 3 > 0, true.
        const bool tem = fatura > 0
                         && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"),
                                          {fatura})
                                    .toInt()
                                > 0;
        if (!tem) {
            m_p.Mensagens().Aviso(s("Esse PAGAMENTO não possui uma fatura."), kAviso);
            return false;
        }
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_NUM_ERO, CM_DAT_EMI, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                                    {fatura});
        // The old invoice is cleared only after both queries have worked, so a payment without
        // items or a failed query leaves the invoice already open on screen.
        m_fatura->removeRows(0, m_fatura->rowCount());
        m_itens->removeRows(0, m_itens->rowCount());
        // The items on screen belong to the previous invoice and are hidden until the new one is
        // expanded.
        DbGridItens->hide();
        if (q.next())
            m_fatura->appendRow({GradeFatura::Celula(QStringLiteral("+")), GradeFatura::Celula(q.value(0).toString()),
                                 GradeFatura::Celula(dataRelatPgtCli(q.value(1).toDate())),
                                 GradeFatura::Celula(TCentavos::DeColuna(q.value(2)).Texto(), true)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    // Stored only on success, so ExpandeItens reads the items of the invoice that is displayed.
    m_iCodFatura = fatura;
    DbGridFatura->show();
    return true;
}

void TFrmRelatPgtCli::ExpandeItens()
{
    // The code is -1 until a first payment has been expanded.
    if (m_iCodFatura <= 0)
        return;
    try {
        GradeListaFaturas::MostraItens(m_itens, TListaFaturas(m_p).Itens(m_iCodFatura));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Reached only when the items were read; after an error the grid is not opened.
    DbGridItens->show();
}

// Hands the report module the filter from the controls and the totals from the last Filtra. The
// two agree only as long as every control that alters the filter also triggers Filtra, so a new
// filter control needs the same connection.
void TFrmRelatPgtCli::preparaModulo(TFrmDMImpPagtosCli& imp) const
{
    const TFiltroPgtCli f = Filtro();
    imp.iCodCli = iCodCli;
    imp.dateini = f.dIni;
    imp.datefim = f.dFim;
    imp.bQuitados = f.bQuitados;
    imp.bAberto = f.bAberto;
    imp.bAtraso = f.bAtraso;
    imp.bIgnorar = f.bSemPeriodo;
    imp.dGrade = dGrade;
    imp.dQuitado = dQuitado;
    imp.dAberto = dAberto;
    imp.dAtraso = dAtraso;
}

// Printing and saving a PDF each return from their own branch; whatever other format arrives is
// treated as e-mail.
bool TFrmRelatPgtCli::GeraRelatorio(TtipoRelatorios Formato, const QString& sArquivo)
{
    if (iCodCli < 1) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um cliente antes de utilizar essa função."), kAviso);
        return false;
    }
    TFrmDMImpPagtosCli imp(m_p);
    preparaModulo(imp);
    // Customer 57 gives "PAGTOSCLI_57", used as the suggested name when saving and as the base of
    // the temporary file for e-mail.
    const QString nome = s("PAGTOSCLI_") + QString::number(iCodCli);
    if (Formato == TtipoRelatorios::tpImprimir) {
        if (imp.Imprimir(this))
            return true;
        m_p.Mensagens().Erro(s("Não foi possível imprimir o relatório: ") + imp.Erro(), QStringLiteral("ERRO"));
        return false;
    }
    if (Formato == TtipoRelatorios::tpGerarPDF) {
        const QString caminho = sArquivo.isEmpty() ? Texto::PedeCaminhoSalvaPDF(nome, m_p.Mensagens(), this) : sArquivo;
        // An empty path ends the call with false and no message, as nothing was attempted.
        if (caminho.trimmed().isEmpty())
            return false;
        const bool ok = imp.GerarPDF(caminho);
        m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
        return ok;
    }
    // By e-mail: a file of this station's own, gone once the send window closes.
    const QString arquivo = TRelatorio::NomePDFTemporario(nome);
    if (!imp.GerarPDF(arquivo)) {
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), kInformacao);
        return false;
    }
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpPagtosCli;
    pedido.iCodCli = -1;
    // The attachment and the removal below both build the path with CaminhoPDF from the same name,
    // so they refer to the same file.
    pedido.anexos = {{TRelatorio::CaminhoPDF(arquivo), true}};
    const bool aberta = TEnviodeEmail::AbreJanela(m_p, this, pedido);
    // Must come after AbreJanela, since the window needs the attachment while it is open. It runs
    // before the result is tested, so the file is also removed when the window could not be
    // opened.
    QFile::remove(TRelatorio::CaminhoPDF(arquivo));
    if (!aberta)
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
    return aberta;
}

// Exports the rows already in the payments model without a new query, so the file holds what the
// last Filtra loaded. With no name given, the overload that takes the dialog as parent is used.
bool TFrmRelatPgtCli::SalvaCSV(const QString& sArquivo)
{
    return sArquivo.isEmpty() ? Texto::GeraCSV(*m_pgts, m_p.Mensagens(), this) : Texto::GeraCSV(*m_pgts, sArquivo, m_p.Mensagens());
}
