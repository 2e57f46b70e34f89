/*
 * Shows the cheque receivables in the grid of TFrmCtrRecebimentos and runs deposits, destinations,
 * settlements and cash-flow marks on one cheque, on the marked ones or on the whole grid. lista()
 * keeps the filter it used in m_listado, and the bulk actions and the report work from that copy,
 * not from what the search fields hold by then. The menu actions go through executa(), which shows
 * database errors, lists again and decides what becomes of the marks. Logica holds the rules and
 * calls back into this window when the user has to pick a supplier, a recipient or an account.
 */
#include "receivables/FrmNovoCtrChq.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpCtrChq.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The "Todos"/"Todas" entry of a list, read as no filter.
QString escolhaNovoCtrChq(const QComboBox* c)
{
    // An empty combo has index -1 and so counts as no filter too.
    return c->currentIndex() <= 0 ? QString() : c->currentText();
}

// "Banco/Conta": the accounts read again each time the list drops down, so one registered
// meanwhile is there.
class TComboContasNovoCtrChq : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run before the base class opens the popup, so that the list is already refilled when it is
    // measured and drawn. Calling an empty std::function would throw, hence the test in
    // showPopup().
    std::function<void()> antesDeAbrir;
    void showPopup() override
    {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }
};

} // namespace

TFrmNovoCtrChq::TFrmNovoCtrChq(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrRecebimentos(principal, parent, "FrmNovoCtrChq", s("CONTROLE DE CHEQUES")), Logica(principal)
{
    auto* pesquisa = new QGroupBox(s("PESQUISA"), this);
    auto* layPesq = new QGridLayout(pesquisa);
    CmbBanco = cria<QComboBox>(pesquisa, "CmbBanco");
    CmbAgencia = cria<QComboBox>(pesquisa, "CmbAgencia");
    EdtDestino = cria<QLineEdit>(pesquisa, "EdtDestino");
    EdtNumChq = cria<QLineEdit>(pesquisa, "EdtNumChq");
    auto* contas = new TComboContasNovoCtrChq(pesquisa);
    contas->setObjectName(QStringLiteral("CmbBcoConta"));
    // The error is caught inside the hook because showPopup() is called from Qt's event handling,
    // which exceptions must not pass through.
    contas->antesDeAbrir = [this] {
        try {
            preencheContas();
        } catch (const TErroBanco& e) {
            mostraErro(e.Mensagem());
        }
    };
    CmbBcoConta = contas;
    CmbBcoConta->setMaxVisibleItems(15);
    const QList<QPair<const char*, QWidget*>> campos{{"Banco", CmbBanco},       {"Agência", CmbAgencia}, {"Destino", EdtDestino},
                                                      {"Nº do cheque", EdtNumChq}, {"Banco/Conta", CmbBcoConta}};
    for (int i = 0; i < campos.size(); ++i) {
        layPesq->addWidget(new QLabel(QString::fromUtf8(campos[i].first), pesquisa), 0, i);
        layPesq->addWidget(campos[i].second, 1, i);
    }
    auto* total = new QGroupBox(s("TOTAL"), this);
    auto* layTotal = new QVBoxLayout(total);
    EdtTotal = CriaSomenteLeitura(total, "EdtTotal", true);
    EdtTotal->setText(QStringLiteral("0,00"));
    layTotal->addWidget(EdtTotal);

    // The "Marc." column is tied to the payment code because marks are kept as a set of codes in
    // m_modelo->marcados, not as row numbers; a mark thus stays with its cheque when the rows
    // change order. Of the edits, altera() handles only CM_BAX_PGT and CM_LAN_FLX.
    monta(pesquisa, total,
          {{"CM_COD_PGT", "Marc.", TTipoColunaCtr::Marca},
           {"CM_COD_FATURA", "Fatura", TTipoColunaCtr::Fatura},
           {"NUMERO", "OS/Venda"},
           {"CM_DAT_PGT", "Data", TTipoColunaCtr::Data},
           {"CM_BOM_PAR", "Bom para", TTipoColunaCtr::Data},
           {"CM_VAL_PGT", "Valor", TTipoColunaCtr::Dinheiro},
           {"CM_PAR_CEL", "Parcela"},
           {"CM_NUM_CHQ", "Nº Cheque"},
           {"CM_NOM_BCO", "Banco"},
           {"CM_NUM_AGC", "Agência"},
           {"CM_BAX_PGT", "Baixa", TTipoColunaCtr::Caixa},
           {"CM_LAN_FLX", "Fluxo", TTipoColunaCtr::Caixa},
           {"BCOCONTA", "Banco/Conta"},
           {"CM_DES_TIN", "Destino"},
           {"CM_OBS", "Observação"}},
          {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_NUM_CHQ"),
           QStringLiteral("CM_NOM_BCO"), QStringLiteral("CM_NUM_AGC"), QStringLiteral("CM_DES_TIN")});

    BtnMarcar = CriaBotao(this, "BtnMarcar", s("Marcar todos"));
    // The button goes into the second place of the bottom row, found as the last item of the
    // window's vertical layout. This has to follow monta() and depends on the frame ending with a
    // horizontal row: if that item is something else, the button gets no place in a layout.
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        if (auto* base = qobject_cast<QHBoxLayout*>(lay->itemAt(lay->count() - 1)->layout()))
            base->insertWidget(1, BtnMarcar);
    connect(BtnMarcar, &QPushButton::clicked, this, &TFrmNovoCtrChq::MarcarTodos);

    // "Opções"
    MnuDepositar = PopOpcoes->addMenu(s("Depositar marcados"));
    MnuDepositar->setObjectName(QStringLiteral("Depositarmarcados1"));
    QMenu* destino = PopOpcoes->addMenu(s("Destino"));
    QAction* encMarcados = destino->addAction(s("Encaminhar todos os marcados"));
    encMarcados->setObjectName(QStringLiteral("Encaminhartodososmarcados1"));
    QAction* encGrade = destino->addAction(s("Encaminhar todos da grade"));
    encGrade->setObjectName(QStringLiteral("Encaminhartodosdagrade1"));
    QMenu* baixa = PopOpcoes->addMenu(s("Marcar baixa"));
    QAction* baixaMarcados = baixa->addAction(s("Todos marcados"));
    baixaMarcados->setObjectName(QStringLiteral("BaixaTodosmarcados1"));
    QAction* baixaGrade = baixa->addAction(s("Todos da grade"));
    baixaGrade->setObjectName(QStringLiteral("BaixaTodosdagrade1"));
    QMenu* fluxo = PopOpcoes->addMenu(s("Marcar Lançar no fluxo nos marcados"));
    QAction* fluxoMarcados = fluxo->addAction(s("Todos marcados"));
    fluxoMarcados->setObjectName(QStringLiteral("FluxoTodosmarcados1"));
    QAction* fluxoGrade = fluxo->addAction(s("Todos da grade"));
    fluxoGrade->setObjectName(QStringLiteral("FluxoTodosdagrade1"));
    // Copied by value into each action below, since this local is gone once the constructor
    // returns. It is called inside the function given to executa(), so an error while reading the
    // rows is reported like one from the action itself.
    const auto linhas = [this](bool bMarcados) { return Linhas(bMarcados); };
    connect(encMarcados, &QAction::triggered, this, [=, this] {
        // The final false keeps the marks after forwarding, so the same cheques can go straight
        // into another action; the settlement and cash-flow actions below pass true.
        executa([=, this] { Logica.EncaminhaVarios(m_modelo->rowCount(), linhas(true), true); }, false);
    });
    connect(encGrade, &QAction::triggered, this, [=, this] {
        executa([=, this] { Logica.EncaminhaVarios(m_modelo->rowCount(), linhas(false), false); }, false);
    });
    connect(baixaMarcados, &QAction::triggered, this, [=, this] {
        executa([=, this] { Logica.MarcaBaixaVarios(m_modelo->rowCount(), linhas(true), true); }, true);
    });
    connect(baixaGrade, &QAction::triggered, this, [=, this] {
        executa([=, this] { Logica.MarcaBaixaVarios(m_modelo->rowCount(), linhas(false), false); }, true);
    });
    connect(fluxoMarcados, &QAction::triggered, this, [=, this] {
        executa([=, this] { Logica.MarcaFluxoVarios(m_modelo->rowCount(), linhas(true), true); }, true);
    });
    connect(fluxoGrade, &QAction::triggered, this, [=, this] {
        executa([=, this] { Logica.MarcaFluxoVarios(m_modelo->rowCount(), linhas(false), false); }, true);
    });

    // The grid's menu.
    QAction* conta = PopGrade->addAction(s("Alterar Banco/Conta (Depositar)"));
    conta->setObjectName(QStringLiteral("AlterarBancoConta1"));
    QMenu* destinoGrade = PopGrade->addMenu(s("Destino"));
    QAction* fornecedor = destinoGrade->addAction(s("Fornecedor"));
    fornecedor->setObjectName(QStringLiteral("Fornecedor1"));
    QAction* avulso = destinoGrade->addAction(s("Avulso"));
    avulso->setObjectName(QStringLiteral("Avulso1"));
    QAction* retorno = PopGrade->addAction(s("Retorno (Apagar Destino)"));
    retorno->setObjectName(QStringLiteral("Retorno1"));
    // The actions of the grid's menu work on the current row only, through CodigoAtual(), and pay
    // no heed to the marks.
    connect(conta, &QAction::triggered, this, [this] {
        executa([this] { Logica.AlteraBancoConta(m_modelo->rowCount(), CodigoAtual()); }, false);
    });
    connect(fornecedor, &QAction::triggered, this, [this] {
        executa([this] { Logica.DestinoFornecedor(m_modelo->rowCount(), CodigoAtual()); }, false);
    });
    connect(avulso, &QAction::triggered, this, [this] {
        executa([this] { Logica.DestinoAvulso(m_modelo->rowCount(), CodigoAtual()); }, false);
    });
    connect(retorno, &QAction::triggered, this, [this] {
        // Unlike the three actions above, this one does not put the marks back after the new
        // listing.
        executa([this] { Logica.Retorno(m_modelo->rowCount(), CodigoAtual()); }, true);
    });

    // A deposit starts half a second after the account is chosen, once the menu's handler has
    // returned. Starting a running timer restarts it, so with two choices inside 500 ms only the
    // later account, the one left in iCodBcoDep, is used.
    TimerDeposito = new QTimer(this);
    TimerDeposito->setObjectName(QStringLiteral("TimerDeposito"));
    TimerDeposito->setSingleShot(true);
    TimerDeposito->setInterval(500);
    connect(TimerDeposito, &QTimer::timeout, this, [this] { Depositar(iCodBcoDep); });

    // What the rules ask the user to pick.
    Logica.EscolheFornecedor = [this] { return TFornecedores::Escolhe(m_p, this, {}, true); };
    // A cancelled dialog still overwrites nome, with an empty string, so the result must be judged
    // by the returned bool and not by the text.
    Logica.PedeDestinatario = [this](QString& nome) {
        bool ok = false;
        nome = QInputDialog::getText(this, s("Informe o destinatário"), s("Informe o destinatário"), QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    Logica.EscolheConta = [this](int iCodBco) {
        return Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmAltBcoCtrPgt"), m_p, this, {{"icodBco", iCodBco}}).Escolha<int>();
    };

    connect(CmbBanco, QOverload<int>::of(&QComboBox::activated), this, &TFrmNovoCtrChq::Filtra);
    connect(CmbAgencia, QOverload<int>::of(&QComboBox::activated), this, &TFrmNovoCtrChq::Filtra);
    connect(CmbBcoConta, QOverload<int>::of(&QComboBox::activated), this, &TFrmNovoCtrChq::Filtra);
    // textEdited comes only from the user's typing, so the setText() here does not call this
    // handler again. setText() also sends the cursor to the end, so its place is put back: an "a"
    // typed into "JOO" to give "JOaO", with the cursor at 3, becomes "JOAO" with the cursor still
    // at 3.
    connect(EdtDestino, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = EdtDestino->cursorPosition();
            EdtDestino->setText(t.toUpper());
            EdtDestino->setCursorPosition(pos);
        }
    });
    LigaEnter(EdtDestino, [this] { Filtra(); });
    LigaEnter(EdtNumChq, [this] { Filtra(); });
}

void TFrmNovoCtrChq::preencheContas()
{
    // The choice is restored by text because its position can shift: an account at index 2 is
    // found at 3 when a new one is listed before it. If the text is no longer there, findText()
    // gives -1 and "Todas" is selected. None of this emits activated, so refilling does not list
    // again.
    const QString atual = CmbBcoConta->currentText();
    CmbBcoConta->clear();
    CmbBcoConta->addItem(s("Todas"));
    CmbBcoConta->addItems(Logica.Contas());
    const int i = CmbBcoConta->findText(atual);
    CmbBcoConta->setCurrentIndex(i < 0 ? 0 : i);
}

void TFrmNovoCtrChq::inicia()
{
    try {
        CmbBanco->addItem(s("Todos"));
        CmbBanco->addItems(Logica.Bancos());
        CmbAgencia->addItem(s("Todas"));
        CmbAgencia->addItems(Logica.Agencias());
        preencheContas();
        // The deposit menu is filled once, here, while the account combo is read again at each
        // drop. Entries are appended, so running this twice would repeat them.
        for (const auto& [codigo, nome] : Logica.ContasDeposito()) {
            QAction* a = MnuDepositar->addAction(nome);
            a->setData(codigo);
            // Each action carries its own copy of the code, as the loop variable does not outlive
            // its turn. The row count is tested at the click, because the grid may have been
            // emptied since the menu was built.
            connect(a, &QAction::triggered, this, [this, codigo = codigo] {
                if (m_modelo->rowCount() == 0) {
                    m_p.Mensagens().Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
                    return;
                }
                // Must be set before the timer starts, since its handler reads the account from
                // this field.
                iCodBcoDep = codigo;
                TimerDeposito->start();
            });
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

TFiltroCtrChq TFrmNovoCtrChq::Filtro() const
{
    TFiltroCtrChq f;
    preencheFiltro(f);
    f.sBanco = escolhaNovoCtrChq(CmbBanco);
    f.sAgencia = escolhaNovoCtrChq(CmbAgencia);
    f.sDestino = EdtDestino->text();
    f.sNumChq = EdtNumChq->text();
    f.sBcoConta = escolhaNovoCtrChq(CmbBcoConta);
    return f;
}

bool TFrmNovoCtrChq::lista()
{
    // The fields may be edited after this without a new listing, for example a destination typed
    // but not confirmed with Enter. Keeping the filter in m_listado lets Linhas() and Imprimir()
    // go on describing the cheques on screen.
    const TFiltroCtrChq f = Filtro();
    m_listado = f;
    m_modelo->setQuery(Logica.AbreLista(f));
    EdtTotal->setText(m_modelo->rowCount() > 0 ? Logica.Total(f).Texto() : QStringLiteral("0,00"));
    return true;
}

QSet<int> TFrmNovoCtrChq::mostrados() const
{
    const QList<int> grade = codigosDaGrade();
    return QSet<int>(grade.cbegin(), grade.cend());
}

// Reads the rows afresh with the listed filter, then keeps those whose code is still in the grid,
// so a cheque registered since the listing is never acted on unseen. With 10, 11 and 12 in the
// grid, 11 marked and 10, 11 and 13 read now, bMarcados gives 11; without it the result is 10 and
// 11.
QList<TLinhaCtrChq> TFrmNovoCtrChq::Linhas(bool bMarcados)
{
    const QSet<int> grade = mostrados();
    QList<TLinhaCtrChq> r;
    for (const TLinhaCtrChq& l : Logica.Linhas(m_listado))
        if (grade.contains(l.iCodPgt) && (!bMarcados || m_modelo->marcados.contains(l.iCodPgt)))
            r << l;
    return r;
}

void TFrmNovoCtrChq::MarcarTodos()
{
    // The button's caption is the only record of which way the next click goes, so the text
    // compared here, the one set in the constructor and the one put back by executa() must stay
    // the same.
    const bool bMarcar = BtnMarcar->text() == s("Marcar todos");
    m_modelo->marcados.clear();
    if (bMarcar)
        m_modelo->marcados = mostrados();
    BtnMarcar->setText(bMarcar ? s("Desmarcar todos") : s("Marcar todos"));
    // Assigning the set directly tells the view nothing, so the whole grid is announced as
    // changed. With no rows the last index would be row -1, hence the test.
    if (m_modelo->rowCount() > 0)
        emit m_modelo->dataChanged(m_modelo->index(0, 0), m_modelo->index(m_modelo->rowCount() - 1, m_modelo->columnCount() - 1));
}

// The marks are copied before the action and put back after the new listing, so they survive
// whatever the reload does to the set. A mark restored for a cheque that has left the grid is not
// acted on, as Linhas() asks for both. With bLimpaMarcas the set is left as the reload leaves it
// and only the caption is reset. The listing and this handling of the marks also follow a database
// error.
void TFrmNovoCtrChq::executa(const std::function<void()>& acao, bool bLimpaMarcas)
{
    const QSet<int> marcas = m_modelo->marcados;
    try {
        acao();
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    Filtra();
    if (!bLimpaMarcas)
        m_modelo->marcados = marcas;
    else
        BtnMarcar->setText(s("Marcar todos"));
}

void TFrmNovoCtrChq::Depositar(int iCodBco)
{
    // The marked rows are gathered when the timer fires, so marks changed during the half second
    // count as they are then.
    executa([this, iCodBco] { Logica.Deposita(m_modelo->rowCount(), Linhas(true), iCodBco); }, true);
}

void TFrmNovoCtrChq::altera(int iLinha, const QString& sCampo, const QVariant& valor)
{
    const int iCodPgt = m_modelo->Codigo(iLinha);
    try {
        if (sCampo == QLatin1String("CM_BAX_PGT")) {
            // Settling may move the cheque out of the listed status, so an accepted change lists
            // again; the cash-flow mark needs only its cell redrawn. A value other than "S" means
            // unmarked.
            if (Logica.AlteraBaixa(iCodPgt, valor.toString() == QLatin1String("S")))
                Filtra();
        } else if (sCampo == QLatin1String("CM_LAN_FLX")) {
            if (Logica.AlteraFluxo(iCodPgt, valor.toString() == QLatin1String("S")))
                m_modelo->Mostra(iLinha, sCampo, valor);
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

void TFrmNovoCtrChq::alteraDados()
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Informacao(s("Nenhum recebimento selecionado."), kInformacao);
        return;
    }
    // For a cheque the dialog gets the number field and not the account or the fee; the account is
    // changed from the grid's menu or by a deposit.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmAltDadosPgt"), m_p, this,
                                {{"iCodPgt", CodigoAtual()},
                                 {"bBomPara", true},
                                 {"bLembrete", true},
                                 {"bNumChq", true},
                                 {"bObs", true},
                                 {"bBancoConta", false},
                                 {"bTarifa", false}});
    Filtra();
}

void TFrmNovoCtrChq::Imprimir(bool bDetalhada)
{
    if (!podeImprimir(bDetalhada, s("Não há relação de cheques a ser impressa.")))
        return;
    TFrmDMImpCtrChq imp(m_p);
    // What the grid shows, as it was listed.
    const TConsultaRecebimentos c = Logica.Lista(m_listado);
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.bNumeros = chkNumeros->isChecked();
    imp.sDataPeriodo = TextoPeriodo();
    MarcasStatus(imp.bTodos, imp.bBaixados, imp.bPendentes, imp.bVencidos);
    imp.sTotal = EdtTotal->text();
    imp.sBanco = CmbBanco->currentText();
    imp.sAgencia = CmbAgencia->currentText();
    imp.sBancoConta = CmbBcoConta->currentText();
    // The number and the destination come from the listed filter, so the heading matches the rows
    // even when the fields were edited since; blank ones are printed as "Sem Filtro".
    imp.sNCheque = m_listado.sNumChq.trimmed().isEmpty() ? QStringLiteral("Sem Filtro") : m_listado.sNumChq;
    imp.sDestino = m_listado.sDestino.trimmed().isEmpty() ? QStringLiteral("Sem Filtro") : m_listado.sDestino;
    imp.sCliente = EdtCliente->text();
    imp.iQtdCop = 1;
    imp.bDetalhada = bDetalhada;
    if (!imp.Imprimir())
        mostraErro(s("Não foi possível imprimir a relação de cheques: ") + imp.Erro());
}

REGISTRA_JANELA(TFrmNovoCtrChq);
