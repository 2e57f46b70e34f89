/*
 * Drives four report windows that differ by two flags: entries or receipts, and one day or a
 * period. The shared constructor builds just the controls its flags call for, so some checkbox and
 * date pointers are set in certain windows and must be tested or avoided in the others. On the
 * print button, Prepara() turns the ticked boxes and the date range into a data object holding
 * lists and formatted totals. BtnImprimirClick() then prints that object and shows its error text
 * if there is one.
 */
#include "statistics/FrmRelatFin.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/FrmDMRelatFin.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatFinLancDia);
REGISTRA_JANELA(TFrmRelatFinLancPeriodo);
REGISTRA_JANELA(TFrmRelatFinRecebDia);
REGISTRA_JANELA(TFrmRelatFinRecebPeriodo);

namespace {

// Sets the object name as well as the caption, because the storage link made at the end of the
// constructor finds its checkbox by that name. Boxes start ticked unless the caller passes false.
QCheckBox* caixaRelatFin(QWidget* pai, const char* nome, const char* texto, bool bMarcada = true)
{
    auto* c = new QCheckBox(s(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(bMarcada);
    return c;
}

// Formatting happens here at the last moment; sums are kept in TCentavos, so no total is ever
// added up from rounded text or floating values.
QString valorRelatFin(TCentavos v) { return Texto::FormatFloat(s("#,##0.00"), v.Reais()); }

} // namespace

TJanelaRelatFin::TJanelaRelatFin(TDMPrincipal& principal, QWidget* pai, bool bRecebimentos, bool bPeriodo, const char* sNome)
    : QDialog(pai), m_p(principal), m_bRecebimentos(bRecebimentos)
{
    setObjectName(QString::fromLatin1(sNome));
    setWindowTitle(bRecebimentos ? (bPeriodo ? s("RECEBIMENTOS POR PERÍODO") : s("RECEBIMENTOS POR DIA"))
                                 : (bPeriodo ? s("LANÇAMENTOS POR PERÍODO") : s("LANÇAMENTOS POR DIA")));
    auto* lay = new QVBoxLayout(this);
    // Exactly one of Periodo and Datapick is created. De() and Ate() test Periodo to know which
    // one to read, so it must stay null in the day windows.
    if (bPeriodo) {
        Periodo = new TGrupoPeriodo(m_p, this, false);
        Periodo->setTitle(s("SELECIONE O PERÍODO"));
        Periodo->sAvisoFim = s("A data de \"ATÉ\" não pode ser maior que a data \"DE\".");
        Periodo->Inicia();
        lay->addWidget(Periodo);
    } else {
        auto* g = new QGroupBox(s("SELECIONE O DIA"), this);
        auto* lg = new QHBoxLayout(g);
        Datapick = new TEditData(g);
        Datapick->setObjectName(s("Datapick"));
        Datapick->setDate(m_p.DataServidor());
        lg->addWidget(Datapick);
        lg->addStretch();
        lay->addWidget(g);
    }
    auto* opcoes = new QGroupBox(s("OPÇÕES"), this);
    auto* lo = new QGridLayout(opcoes);
    chkDin = caixaRelatFin(opcoes, "chkDin", "Dinheiro");
    chkCard = caixaRelatFin(opcoes, "chkCard", "Cartão");
    chkChq = caixaRelatFin(opcoes, "chkChq", "Cheque");
    chkBlt = caixaRelatFin(opcoes, "chkBlt", "Boleto");
    chkDepDocTed = caixaRelatFin(opcoes, "chkDepDocTed", "Dep. DOC. TED.");
    chkVale = caixaRelatFin(opcoes, "chkVale", "Vale Compra");
    chktroco = caixaRelatFin(opcoes, "chktroco", "Troco");
    int i = 0;
    for (QCheckBox* c : {chkDin, chkCard, chkChq, chkBlt, chkDepDocTed, chkVale, chktroco}) {
        // Four boxes per row: chkVale has i = 5, which gives row 1, column 1.
        lo->addWidget(c, i / 4, i % 4);
        ++i;
    }
    lay->addWidget(opcoes);
    auto* adicionais = new QGroupBox(s("INFORMAÇÕES ADICIONAIS"), this);
    auto* la = new QGridLayout(adicionais);
    if (bRecebimentos) {
        chkCardBaixa = caixaRelatFin(adicionais, "chkCardBaixa", "Cartão s/ baixa");
        chkChqBaixa = caixaRelatFin(adicionais, "chkChqBaixa", "Cheque s/ baixa");
        chkBltBaixa = caixaRelatFin(adicionais, "chkBltBaixa", "Boleto s/ baixa");
        chkDepdocTedBaixa = caixaRelatFin(adicionais, "chkDepdocTedBaixa", "Dep. DOC. TED. s/ baixa");
        i = 0;
        for (QCheckBox* c : {chkCardBaixa, chkChqBaixa, chkBltBaixa, chkDepdocTedBaixa}) {
            la->addWidget(c, i / 2, i % 2);
            ++i;
        }
    } else {
        // These two boxes exist in the entries windows alone, while the four "s/ baixa" boxes
        // exist in the receipts windows alone.
        chkLancCarteira = caixaRelatFin(adicionais, "chkLancCarteira", "Lançados em carteira");
        chkNumeros = caixaRelatFin(adicionais, "chkNumeros", "Imprimir número da OS/VENDA ao invés do número da fatura.", false);
        la->addWidget(chkLancCarteira, 0, 0);
        la->addWidget(chkNumeros, 1, 0);
    }
    lay->addWidget(adicionais);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(bRecebimentos ? s("Relatório com base na data de BOM PARA dos recebimentos")
                                               : s("Relatório com base na data do lançamento dos recebimentos"),
                                 this),
                      1);
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {bRecebimentos ? qMakePair(s("Gerar/ Imprimir relatório de lançamentos de recebimento efetivados"), 204)
                                                       : qMakePair(s("Gerar/ Imprimir relatório de lançamentos de recebimento efetivados ou em aberto"), 205)},
                                        s("Guia de referências")));
    lay->addLayout(rodape);
    connect(BtnImprimir, &QPushButton::clicked, this, &TJanelaRelatFin::BtnImprimirClick);
    // The entries windows keep "chkNumeros" between openings.
    if (chkNumeros)
        m_p.LigaStorage(this, {{s("chkNumeros"), s("tcxcheckbox"), s("Checked")}});
}

TJanelaRelatFin::~TJanelaRelatFin() = default;

// In a day window both ends return the same Datapick date, so the rest of the code handles a day
// as a period that starts and ends on it.
QDate TJanelaRelatFin::De() const { return Periodo ? Periodo->Inicio() : Datapick->date(); }

QDate TJanelaRelatFin::Ate() const { return Periodo ? Periodo->Fim() : Datapick->date(); }

// Fills a new data object, owned by the caller, from the current state of the controls. The base
// pointer hides which of the two kinds was built.
std::unique_ptr<TFrmDMRelatFin> TJanelaRelatFin::Prepara()
{
    using RelatFin::TLista;
    std::unique_ptr<TFrmDMRelatFin> dm;
    if (m_bRecebimentos)
        dm = std::make_unique<TFrmDMRelatFinReceb>(m_p);
    else
        dm = std::make_unique<TFrmDMRelatFinLanc>(m_p);
    dm->dDataIni = De();
    dm->dDataFim = Ate();
    // The null test comes first because the receipts windows never create chkNumeros; there the
    // flag is false.
    const bool bNumero = chkNumeros && chkNumeros->isChecked();
    struct TOpcao {
        QCheckBox* caixa;
        TLista lista;
        const char* texto;
        int sinal; // +1 received, -1 change, 0 not received
    };
    // One row per option: its checkbox, the list to fetch, the key of its total in Totais and how
    // it counts in the sums. Row order is also the order in which lists are appended to
    // dm->Listas.
    QList<TOpcao> opcoes{{chkDin, TLista::Din, "lblTotDin", 1},         {chkCard, TLista::Card, "lblTotCard", 1},
                         {chkChq, TLista::Chq, "lblTotChq", 1},         {chkBlt, TLista::Blt, "lblTotBlt", 1},
                         {chkDepDocTed, TLista::Dep, "lblTotDep", 1},   {chkVale, TLista::Vale, "lblTotValeCompra", 1}};
    // Rows are added just for boxes this kind of window created, since the loop below uses o.caixa
    // without a null test. Entries under chkLancCarteira count as received (sign 1).
    if (m_bRecebimentos)
        opcoes << TOpcao{chkCardBaixa, TLista::SCard, "lblTotNCard", 0} << TOpcao{chkChqBaixa, TLista::SChq, "lblTotNChq", 0}
               << TOpcao{chkBltBaixa, TLista::SBlt, "lblTotNblt", 0} << TOpcao{chkDepdocTedBaixa, TLista::SDep, "lblTotNDep", 0};
    else
        opcoes << TOpcao{chkLancCarteira, TLista::Cart, "lblTotCart", 1};
    // Added after the branch so that the change list comes last in both kinds of window.
    opcoes << TOpcao{chktroco, TLista::Troco, "lblTotTroco", -1};
    TCentavos recebido, naoRecebido;
    for (const TOpcao& o : opcoes) {
        // Written before the checkbox test, so an unticked option still has its key with "0,00"; a
        // ticked one overwrites it below.
        dm->Totais.insert(s(o.texto), s("0,00"));
        if (!o.caixa->isChecked())
            continue;
        RelatFin::TListaRel l = RelatFin::Lista(m_p, o.lista, m_bRecebimentos, dm->dDataIni, dm->dDataFim, bNumero);
        dm->Totais.insert(s(o.texto), valorRelatFin(l.total));
        // With cash 100.00, card 50.00 and change 20.00, recebido ends at 130.00. An unsettled
        // cheque of 30.00 has sign 0 and goes to naoRecebido, leaving the 130.00 unchanged.
        if (o.sinal > 0)
            recebido += l.total;
        else if (o.sinal < 0)
            recebido -= l.total;
        else
            naoRecebido += l.total;
        // The list is moved away here, so l.total has to be read before this line.
        dm->Listas << qMakePair(o.lista, std::move(l));
    }
    dm->Totais.insert(s("lblTotReceb"), valorRelatFin(recebido));
    // Only the receipts rows carry sign 0, so the entries report has no such sum and gets no key
    // for it.
    if (m_bRecebimentos)
        dm->Totais.insert(s("lblTotNReceb"), valorRelatFin(naoRecebido));
    return dm;
}

// The data object lives until the end of this handler, which covers both the printing and the
// reading of its error. When Imprimir() returns false with an empty Erro(), the handler ends
// without a message.
void TJanelaRelatFin::BtnImprimirClick()
{
    auto dm = Prepara();
    if (!dm->Imprimir(this) && !dm->Erro().isEmpty())
        m_p.Mensagens().Erro(dm->Erro());
}

// The two flags passed on by this and the next three constructors are, in order, receipts and
// period. The last argument becomes the window's object name.
TFrmRelatFinLancDia::TFrmRelatFinLancDia(TDMPrincipal& principal, QWidget* pai)
    : TJanelaRelatFin(principal, pai, false, false, "FrmRelatFinLancDia")
{
}
TFrmRelatFinLancPeriodo::TFrmRelatFinLancPeriodo(TDMPrincipal& principal, QWidget* pai)
    : TJanelaRelatFin(principal, pai, false, true, "FrmRelatFinLancPeriodo")
{
}
TFrmRelatFinRecebDia::TFrmRelatFinRecebDia(TDMPrincipal& principal, QWidget* pai)
    : TJanelaRelatFin(principal, pai, true, false, "FrmRelatFinRecebDia")
{
}
TFrmRelatFinRecebPeriodo::TFrmRelatFinRecebPeriodo(TDMPrincipal& principal, QWidget* pai)
    : TJanelaRelatFin(principal, pai, true, true, "FrmRelatFinRecebPeriodo")
{
}
