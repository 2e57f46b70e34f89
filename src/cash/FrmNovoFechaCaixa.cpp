/*
 * Compares the money counted by the user with what the register should hold and closes the cash
 * day when Fechamento allows it. Each action follows one path: contagem collects the typed texts,
 * a method of Fechamento works on them, and mostra writes the counts, adjustments, differences and
 * arrows back. An arrow opens a dialog for its difference, after which the totals are reloaded and
 * everything is computed again. The four kinds keep one order throughout, cash, card, cheque and
 * portfolio, and that index ties the edits to the arrays in Fechamento. iCodCxa and iCodDiaCxa
 * must be set before the first show.
 */
#include "cash/FrmNovoFechaCaixa.h"

#include "cash/FrmDMImpResumo.h"
#include "core/FormaPagamento.h"
#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoFechaCaixa);

namespace {
// The arrow starts hidden; mostra makes it visible when Fechamento sets bSeta for its kind.
QToolButton* setaFrmNovoFechaCaixa(QWidget* pai, const char* nome)
{
    auto* b = cria<QToolButton>(pai, nome);
    b->setArrowType(Qt::LeftArrow);
    b->setStyleSheet(QStringLiteral("QToolButton { color: green; background: #c8f0c8; }"));
    b->setToolTip(s("Resolver a diferença"));
    b->setVisible(false);
    return b;
}
} // namespace

TFrmNovoFechaCaixa::TFrmNovoFechaCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Fechamento(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoFechaCaixa"));
    setWindowTitle(s("FECHAMENTO DE CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    auto* lay = new QVBoxLayout(this);
    auto* grpCaixa = new QGroupBox(s("CAIXA"), this);
    grpCaixa->setObjectName(QStringLiteral("GrpCaixa"));
    auto* lc = new QHBoxLayout(grpCaixa);
    EdtCaixa = CriaSomenteLeitura(grpCaixa, "EdtCaixa");
    lc->addWidget(EdtCaixa);
    lay->addWidget(grpCaixa);

    auto* grade = new QGridLayout;
    auto* grpEsperado = new QGroupBox(s("VALORES EM CAIXA"), this);
    grpEsperado->setObjectName(QStringLiteral("GrpValoresCaixa"));
    auto* ge = new QGridLayout(grpEsperado);
    EdtTotDin = CriaSomenteLeitura(grpEsperado, "EdtTotDin", true);
    EdtTotCard = CriaSomenteLeitura(grpEsperado, "EdtTotCard", true);
    EdtTotChq = CriaSomenteLeitura(grpEsperado, "EdtTotChq", true);
    EdtTotCart = CriaSomenteLeitura(grpEsperado, "EdtTotCart", true);
    // This order is the row order of all the columns and the index used in contagem and mostra.
    // Changing it here alone would put labels beside the wrong amounts.
    const std::array<const char*, 4> rotulos{"Dinheiro:", "Cartão:", "Cheque:", "Carteira:"};
    const std::array<QLineEdit*, 4> esperados{EdtTotDin, EdtTotCard, EdtTotChq, EdtTotCart};
    for (int i = 0; i < 4; ++i) {
        ge->addWidget(new QLabel(s(rotulos[i]), grpEsperado), i, 0);
        ge->addWidget(esperados[i], i, 1);
        // The expected amounts start hidden while their labels stay in view. mostraEsperados fills
        // the boxes all the same, so BtnMostrarClick only has to switch their visibility.
        esperados[i]->setVisible(false);
    }
    BtnMostrar = cria<QPushButton>(grpEsperado, "BtnMostrar");
    BtnMostrar->setText(s("Mostrar"));
    ge->addWidget(BtnMostrar, 4, 1);

    auto* grpFech = new QGroupBox(s("VALORES DO FECHAMENTO"), this);
    grpFech->setObjectName(QStringLiteral("GrpValoresFechamento"));
    auto* gf = new QGridLayout(grpFech);
    EdtValdin = cria<QLineEdit>(grpFech, "EdtValdin");
    EdtValCard = cria<QLineEdit>(grpFech, "EdtValCard");
    EdtValChq = cria<QLineEdit>(grpFech, "EdtValChq");
    EdtValCart = cria<QLineEdit>(grpFech, "EdtValCart");
    // Must be filled before any call to contagem, mostra or FormShow, which go through these
    // pointers without a null test.
    m_contagem = {EdtValdin, EdtValCard, EdtValChq, EdtValCart};
    for (int i = 0; i < 4; ++i) {
        gf->addWidget(new QLabel(s(rotulos[i]), grpFech), i, 0);
        gf->addWidget(m_contagem[i], i, 1);
    }

    auto* grpAjustes = new QGroupBox(s("AJUSTES"), this);
    grpAjustes->setObjectName(QStringLiteral("GrpAjustes"));
    auto* ga = new QVBoxLayout(grpAjustes);
    EdtAjusteDin = CriaSomenteLeitura(grpAjustes, "EdtAjusteDin", true);
    EdtAjusteCard = CriaSomenteLeitura(grpAjustes, "EdtAjusteCard", true);
    EdtAjusteChq = CriaSomenteLeitura(grpAjustes, "EdtAjusteChq", true);
    EdtAjusteCart = CriaSomenteLeitura(grpAjustes, "EdtAjusteCart", true);
    for (QLineEdit* e : {EdtAjusteDin, EdtAjusteCard, EdtAjusteChq, EdtAjusteCart})
        ga->addWidget(e);

    auto* grpDif = new QGroupBox(s("DIFERENÇAS"), this);
    grpDif->setObjectName(QStringLiteral("GrpDiferencas"));
    auto* gd = new QGridLayout(grpDif);
    EdtDifDin = CriaSomenteLeitura(grpDif, "EdtDifDin", true);
    EdtDifCard = CriaSomenteLeitura(grpDif, "EdtDifCard", true);
    EdtDifChq = CriaSomenteLeitura(grpDif, "EdtDifChq", true);
    EdtDifCart = CriaSomenteLeitura(grpDif, "EdtDifCart", true);
    ImgSetaDin = setaFrmNovoFechaCaixa(grpDif, "ImgSetaDin");
    ImgSetaCard = setaFrmNovoFechaCaixa(grpDif, "ImgSetaCard");
    ImgSetaChq = setaFrmNovoFechaCaixa(grpDif, "ImgSetaChq");
    ImgSetaCart = setaFrmNovoFechaCaixa(grpDif, "ImgSetaCart");
    const std::array<QLineEdit*, 4> difs{EdtDifDin, EdtDifCard, EdtDifChq, EdtDifCart};
    const std::array<QToolButton*, 4> setas{ImgSetaDin, ImgSetaCard, ImgSetaChq, ImgSetaCart};
    for (int i = 0; i < 4; ++i) {
        gd->addWidget(difs[i], i, 0);
        gd->addWidget(setas[i], i, 1);
    }
    grade->addWidget(grpEsperado, 0, 0);
    grade->addWidget(grpFech, 0, 1);
    grade->addWidget(grpAjustes, 0, 2);
    grade->addWidget(grpDif, 0, 3);
    lay->addLayout(grade);

    auto* linha = new QHBoxLayout;
    auto* grpFundo = new QGroupBox(s("FUNDO DE CAIXA"), this);
    grpFundo->setObjectName(QStringLiteral("GrpFundo"));
    auto* gfu = new QVBoxLayout(grpFundo);
    EdtFundoDeCaixa = cria<QLineEdit>(grpFundo, "EdtFundoDeCaixa");
    // Set here because FormShow resets only the four counts and leaves the cash fund alone.
    EdtFundoDeCaixa->setText(QStringLiteral("0,00"));
    gfu->addWidget(EdtFundoDeCaixa);
    linha->addWidget(grpFundo);
    auto* grpObs = new QGroupBox(s("Observações"), this);
    grpObs->setObjectName(QStringLiteral("GrpObs"));
    auto* go = new QVBoxLayout(grpObs);
    Memo1 = cria<QPlainTextEdit>(grpObs, "Memo1");
    Memo1->setMaximumHeight(60);
    go->addWidget(Memo1);
    linha->addWidget(grpObs, 1);
    lay->addLayout(linha);

    auto* botoes = new QHBoxLayout;
    BtnResumoDia = cria<QPushButton>(this, "BtnResumoDia");
    BtnResumoDia->setText(s("Resumo do dia"));
    BtnAjuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {{s("Fechamento de caixa"), QStringLiteral("/guia-de-referencia/fechamento-de-caixa"),
            s("Não foi possível abrir o guia de referência.")}}}});
    BtnAjuda->setText(s("Ajuda"));
    BtnFecharCaixa = cria<QPushButton>(this, "BtnFecharCaixa");
    BtnFecharCaixa->setText(s("Fechar Caixa"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    botoes->addWidget(BtnResumoDia);
    botoes->addWidget(BtnAjuda);
    botoes->addStretch(1);
    botoes->addWidget(BtnFecharCaixa);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    // Keeps Enter in an edit from pressing a button, such as the one that closes the register. The
    // search covers nested children too, so it reaches BtnMostrar inside its group, but it has to
    // come after the last button is created.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Card and cheque differences have two ways out, so their arrows open a menu, while cash and
    // portfolio go straight to a dialog.
    PopCard = new QMenu(this);
    PopCard->setObjectName(QStringLiteral("PopCard"));
    PopCard->addAction(s("Recebimento perdido"), this, [this] { abreDialogo(QStringLiteral("TFrmDifCard"), FechCartao, Codigo(TFormaPagamento::Cartao)); });
    PopCard->addAction(s("Alterar valor de um Recebimento"), this, [this] { abreCorrecao(Codigo(TFormaPagamento::Cartao)); });
    PopChq = new QMenu(this);
    PopChq->setObjectName(QStringLiteral("PopChq"));
    PopChq->addAction(s("Recebimento perdido"), this, [this] { abreDialogo(QStringLiteral("TFrmDifChq"), FechCheque, Codigo(TFormaPagamento::Cheque)); });
    PopChq->addAction(s("Alterar valor de um Recebimento"), this, [this] { abreCorrecao(Codigo(TFormaPagamento::Cheque)); });

    for (QLineEdit* e : {EdtValdin, EdtValCard, EdtValChq, EdtValCart, EdtFundoDeCaixa}) {
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        // editingFinished comes with Enter or when the edit loses the focus, so the differences
        // are computed for a finished entry and not for each key. The setText calls in mostra do
        // not emit it, which keeps CalcDif from calling itself.
        connect(e, &QLineEdit::editingFinished, this, &TFrmNovoFechaCaixa::CalcDif);
    }
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // At most 100 characters: the remark of the bleed record and of the receipt.
        const QString t = Memo1->toPlainText();
        if (t.size() > 100) {
            // setPlainText emits textChanged again; the blocker stops this handler from being
            // entered a second time while it shortens the text.
            const QSignalBlocker b(Memo1);
            Memo1->setPlainText(t.left(100));
            // setPlainText puts the cursor back at the start, so without this the next key typed
            // would go in front of the remark.
            Memo1->moveCursor(QTextCursor::End);
        }
    });
    connect(BtnMostrar, &QPushButton::clicked, this, &TFrmNovoFechaCaixa::BtnMostrarClick);
    connect(BtnFecharCaixa, &QPushButton::clicked, this, &TFrmNovoFechaCaixa::BtnFecharCaixaClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnResumoDia, &QPushButton::clicked, this, &TFrmNovoFechaCaixa::BtnResumoDiaClick);
    connect(ImgSetaDin, &QToolButton::clicked, this, &TFrmNovoFechaCaixa::ImgSetaDinClick);
    connect(ImgSetaCard, &QToolButton::clicked, this, &TFrmNovoFechaCaixa::ImgSetaCardClick);
    connect(ImgSetaChq, &QToolButton::clicked, this, &TFrmNovoFechaCaixa::ImgSetaChqClick);
    connect(ImgSetaCart, &QToolButton::clicked, this, &TFrmNovoFechaCaixa::ImgSetaCartClick);
    resize(820, 380);
}

void TFrmNovoFechaCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading once, on the first show, leaves the counts in place if the window is hidden and
    // shown again. It cannot happen in the constructor because the register and day codes are set
    // after it.
    if (!m_mostrou) {
        m_mostrou = true;
        FormShow();
    }
}

bool TFrmNovoFechaCaixa::eventFilter(QObject* o, QEvent* e)
{
    // A count edit selects its whole text when the mouse enters it or is released over it.
    if (auto* edit = qobject_cast<QLineEdit*>(o); edit && (e->type() == QEvent::Enter || e->type() == QEvent::MouseButtonRelease)) {
        // The base class sees the event first and its answer is returned unchanged, so selecting
        // the text does not swallow the event.
        const bool r = QDialog::eventFilter(o, e);
        edit->selectAll();
        return r;
    }
    return QDialog::eventFilter(o, e);
}

// Loads the day into Fechamento and puts the window in its starting state. The codes are copied
// first because Carrega works on the register and day held there.
void TFrmNovoFechaCaixa::FormShow()
{
    Fechamento.iCodCxa = iCodCxa;
    Fechamento.iCodDiaCxa = iCodDiaCxa;
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = Fechamento.Carrega(); });
    // ok stays false unless Carrega reports success. The close button is then disabled, but the
    // steps below still run, so the window opens with its fields filled in.
    if (!ok) {
        m_p.Mensagens().Aviso(s("Nenhum dia de CAIXA aberto foi encontrado para esse CAIXA."), kAviso);
        BtnFecharCaixa->setEnabled(false);
    }
    EdtCaixa->setText(Fechamento.sDesCxa);
    mostraEsperados();
    for (QLineEdit* e : m_contagem)
        e->setText(QStringLiteral("0,00"));
    // Comes last because it reads the counts just set to zero and compares them with the loaded
    // totals.
    CalcDif();
}

// Only copies the totals held by Fechamento, so RecarregaTotais has to run first when the database
// may have changed.
void TFrmNovoFechaCaixa::mostraEsperados()
{
    EdtTotDin->setText(TFechaCaixa::Valor(Fechamento.dTotDinCxa));
    EdtTotCard->setText(TFechaCaixa::Valor(Fechamento.dTotCardCxa));
    EdtTotChq->setText(TFechaCaixa::Valor(Fechamento.dTotChqCxa));
    EdtTotCart->setText(TFechaCaixa::Valor(Fechamento.dTotCartCxa));
}

// Takes the texts exactly as typed; reading them as amounts is left to Fechamento.
TContagemFechamento TFrmNovoFechaCaixa::contagem() const
{
    TContagemFechamento c;
    for (int i = 0; i < 4; ++i)
        c.sContagem[i] = m_contagem[i]->text();
    c.sFundo = EdtFundoDeCaixa->text();
    return c;
}

// Callers pass the same c they gave to Fechamento, so any change made there to the count texts
// reaches the edits. The cash fund is not written back and keeps what the user typed.
void TFrmNovoFechaCaixa::mostra(const TContagemFechamento& c)
{
    for (int i = 0; i < 4; ++i)
        m_contagem[i]->setText(c.sContagem[i]);
    const std::array<QLineEdit*, 4> ajustes{EdtAjusteDin, EdtAjusteCard, EdtAjusteChq, EdtAjusteCart};
    const std::array<QLineEdit*, 4> difs{EdtDifDin, EdtDifCard, EdtDifChq, EdtDifCart};
    const std::array<QToolButton*, 4> setas{ImgSetaDin, ImgSetaCard, ImgSetaChq, ImgSetaCart};
    for (int i = 0; i < 4; ++i) {
        // Adjustment, difference and arrow of one row share the index i with the count in that
        // row.
        ajustes[i]->setText(TFechaCaixa::ValorSimples(Fechamento.iAjuste[i]));
        difs[i]->setText(TFechaCaixa::Valor(Fechamento.iDiferenca[i]));
        setas[i]->setVisible(Fechamento.bSeta[i]);
    }
}

void TFrmNovoFechaCaixa::CalcDif()
{
    TContagemFechamento c = contagem();
    TentaCadastro(m_p, [&] { Fechamento.CalcDif(c); });
    mostra(c);
}

void TFrmNovoFechaCaixa::BtnMostrarClick()
{
    // The four boxes are switched together, so the state of the cash box stands for all of them.
    const bool mostrar = !EdtTotDin->isVisible();
    for (QLineEdit* e : {EdtTotDin, EdtTotCard, EdtTotChq, EdtTotCart})
        e->setVisible(mostrar);
    BtnMostrar->setText(mostrar ? s("Ocultar") : s("Mostrar"));
}

// Tries the close with the counts and the remark as they are on screen. The fields are refreshed
// whatever the outcome, and the window closes only when FechaCaixa returned true; otherwise the
// user can correct the counts and try again.
void TFrmNovoFechaCaixa::BtnFecharCaixaClick()
{
    TContagemFechamento c = contagem();
    bool fechou = false;
    TentaCadastro(m_p, [&] { fechou = Fechamento.FechaCaixa(c, Memo1->toPlainText()); });
    mostra(c);
    mostraEsperados();
    if (fechou)
        accept();
}

// While the window is disabled no click can start a second summary or close the register in the
// middle of printing. It is enabled again once ChamaImpressao returns.
void TFrmNovoFechaCaixa::BtnResumoDiaClick()
{
    // The day summary prints through the receipt family; the window stays dimmed meanwhile.
    setEnabled(false);
    TFrmDMImpResumo resumo(m_p);
    resumo.iCodCaixa = iCodCxa;
    resumo.iCodDiaCaixa = iCodDiaCxa;
    resumo.ChamaImpressao();
    setEnabled(true);
}

// Opens the dialog that resolves the difference of one kind. PodeResolver gets the counts now on
// screen and decides whether it may open; the fields are refreshed even when the answer is no.
// iTipo is also the index of the difference handed to the dialog.
void TFrmNovoFechaCaixa::abreDialogo(const QString& classe, int iTipo, const QString& sTipoPgt)
{
    TContagemFechamento c = contagem();
    bool pode = false;
    TentaCadastro(m_p, [&] { pode = Fechamento.PodeResolver(iTipo, c); });
    mostra(c);
    if (!pode)
        return;
    // The cash dialog receives the day under the property name iCodMovDia, the others under
    // iCodDiaCxa; the value is the same.
    Janelas::Propriedades props{{"iCodCxa", iCodCxa},
                                {iTipo == FechDinheiro ? "iCodMovDia" : "iCodDiaCxa", iCodDiaCxa},
                                {"dDiferenca", Fechamento.iDiferenca[iTipo].Reais()},
                                {"sDesCxa", Fechamento.sDesCxa}};
    // The cash and portfolio arrows call without a payment kind, and the property is then left out
    // instead of being passed empty.
    if (!sTipoPgt.isEmpty())
        props.append(QPair<const char*, QVariant>("sTipoPgt", sTipoPgt));
    Janelas::AbreModalEsmaecido(classe, m_p, this, props);
    // Runs however the dialog ended, since it may have recorded something. The totals are reloaded
    // first, because the expected amounts and the differences are both worked out from them.
    TentaCadastro(m_p, [this] { Fechamento.RecarregaTotais(); });
    mostraEsperados();
    CalcDif();
}

// Same course as abreDialogo, but for changing the amount of an existing receipt, so the dialog
// gets the payment kind and no difference.
void TFrmNovoFechaCaixa::abreCorrecao(const QString& sTipoPgt)
{
    TContagemFechamento c = contagem();
    bool pode = false;
    // The payment code decides which difference is checked: the card code gives FechCartao and any
    // other gives FechCheque, which fits the two menu entries that call this.
    TentaCadastro(m_p, [&] { pode = Fechamento.PodeResolver(sTipoPgt == Codigo(TFormaPagamento::Cartao) ? FechCartao : FechCheque, c); });
    mostra(c);
    if (!pode)
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmAlteraValorPgts"), m_p, this,
                                {{"iCodCxa", iCodCxa}, {"iCodDiaCxa", iCodDiaCxa}, {"sTipoPgt", sTipoPgt}});
    TentaCadastro(m_p, [this] { Fechamento.RecarregaTotais(); });
    mostraEsperados();
    CalcDif();
}

void TFrmNovoFechaCaixa::ImgSetaDinClick()
{
    abreDialogo(QStringLiteral("TFrmDifDin"), FechDinheiro);
}

// Only opens the menu; the check by PodeResolver happens after an entry is chosen.
void TFrmNovoFechaCaixa::ImgSetaCardClick()
{
    PopCard->popup(QCursor::pos());
}

void TFrmNovoFechaCaixa::ImgSetaChqClick()
{
    PopChq->popup(QCursor::pos());
}

void TFrmNovoFechaCaixa::ImgSetaCartClick()
{
    abreDialogo(QStringLiteral("TFrmdifCarteira"), FechCarteira);
}

// Passes the movement on to Fechamento, which learns the register and the day only in FormShow, so
// the window must have been shown before this is called.
int TFrmNovoFechaCaixa::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura)
{
    return Fechamento.GravaMovCaixa(sTipoMov, sObs, valor, iCodPgt, iCodFatura);
}
