/*
 * Builds one fill-in default form for NF-e, NFC-e and SAT CF-e; tipo decides which controls are
 * made, and the optional ones are tested for null before use. The constructor makes the controls
 * and their lists, the first show calls abre to read the row into Dados.Padrao, and mostra copies
 * it to the screen. leTela copies the screen back, which a save and the comparison on closing both
 * need. The buttons that end the window raise m_fechando, so that done does not ask about saving.
 */
#include "fiscal/comum/FrmPadraoPreenchimento.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPadraoNFE);
REGISTRA_JANELA(TFrmPadraoNFCE);
REGISTRA_JANELA(TFrmPadraoSAT);

namespace {

// The order is that of Grupo: the same g indexes this list, CmbCalculo, grupos and the names in
// leTela. Each ST stands right after its tax, because the constructor reaches it as g + 1.
const char* const kSufixosPadrao[] = {"PIS", "PISST", "COFINS", "COFINSST"};

// An empty code, or one the list does not have (findData gives -1), leaves nothing chosen;
// codigoEscolhidoPadrao then reads it back as empty.
void selecionaPorCodigoPadrao(QComboBox* c, const QString& codigo)
{
    c->setCurrentIndex(codigo.isEmpty() ? -1 : c->findData(codigo));
}

QString codigoEscolhidoPadrao(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

} // namespace

// Makes the controls and loads the lists; the row waits for the first show. Only NF-e shows the
// title and has CFOP on the tab, and only SAT has the ICMS rate.
TFrmPadraoPreenchimento::TFrmPadraoPreenchimento(TDMPrincipal& principal, TTipoPadrao tipo, QWidget* parent)
    : QDialog(parent), Dados(principal, tipo), m_p(principal)
{
    const bool nfe = tipo == TTipoPadrao::NFe, sat = tipo == TTipoPadrao::SAT;
    const auto nomeia = [](auto* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    const auto lista = [&](const QString& nome, QWidget* pai) {
        auto* c = nomeia(new QComboBox(pai), nome);
        // The longest text of the list fits: the situations are told by their descriptions.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    const auto numero = [&](const QString& nome, QWidget* pai) {
        auto* e = nomeia(new TEditValor(pai), nome);
        e->DefineFormato(2, false);
        e->DefineFaixa(0, 0); // a negative number reaches the save's own check and its notice
        e->setMaximumWidth(110);
        return e;
    };

    LblTitulo = nomeia(new QLabel(this), QStringLiteral("LblTitulo"));
    QFont negrito = LblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    LblTitulo->setFont(negrito);
    LblTitulo->setVisible(nfe);

    // The CFOP group: on the tab for NF-e, in a top panel for the others; made where it stands,
    // so that the tab order follows the form.
    QGroupBox* grpCFOP = nullptr;
    const auto criaCFOP = [&](QWidget* pai) {
        grpCFOP = nomeia(new QGroupBox(QStringLiteral("CFOP"), pai), QStringLiteral("GrpCFOP"));
        // The two boxes serve both meanings: within and between states for NF-e, products and
        // services for the others. Names and labels differ, but either pair is kept in cfop and
        // cfop2.
        EdtCFOP = nomeia(new QLineEdit(grpCFOP), nfe ? QStringLiteral("EdtCFOPInterno") : QStringLiteral("EdtCFOP"));
        EdtCFOP2 = nomeia(new QLineEdit(grpCFOP), nfe ? QStringLiteral("EdtCFOPInterestadual") : QStringLiteral("EdtCFOPSV"));
        for (QLineEdit* e : {EdtCFOP, EdtCFOP2}) {
            e->setMaxLength(4);
            e->setMaximumWidth(70);
        }
        auto* lc = new QHBoxLayout(grpCFOP);
        lc->addWidget(new QLabel(nfe ? QStringLiteral("Interna") : QStringLiteral("Produtos"), grpCFOP));
        lc->addWidget(EdtCFOP);
        lc->addSpacing(16);
        lc->addWidget(new QLabel(nfe ? QStringLiteral("Interestadual") : s("Serviços"), grpCFOP));
        lc->addWidget(EdtCFOP2);
        lc->addStretch();
    };
    if (!nfe)
        criaCFOP(this);

    PgcPadrao = nomeia(new QTabWidget(this), QStringLiteral("PgcPadrao"));
    auto* pagina = new QWidget(PgcPadrao);
    PgcPadrao->addTab(pagina, QStringLiteral("PRODUTOS"));
    auto* lp = new QVBoxLayout(pagina);

    auto* grpOrigem = nomeia(new QGroupBox(QStringLiteral("ORIGEM"), pagina), QStringLiteral("GrpOrigem"));
    CmbOrigem = lista(QStringLiteral("CmbOrigem"), grpOrigem);
    for (const auto& o : TPadroesPreenchimento::Origens())
        CmbOrigem->addItem(o.second, o.first);
    (new QHBoxLayout(grpOrigem))->addWidget(CmbOrigem, 1);
    lp->addWidget(grpOrigem);

    auto* grpCST = nomeia(new QGroupBox(QStringLiteral("CSOSN - CST"), pagina), QStringLiteral("GrpCST"));
    CmbCST = lista(QStringLiteral("CmbCST"), grpCST);
    auto* lcst = new QHBoxLayout(grpCST);
    lcst->addWidget(CmbCST, 1);
    if (sat) {
        EdtAlqICMS = numero(QStringLiteral("EdtAlqICMS"), grpCST);
        lcst->addWidget(new QLabel(s("Alíquota ICMS:"), grpCST));
        lcst->addWidget(EdtAlqICMS);
    }
    lp->addWidget(grpCST);

    // "Cálculo por" with its two panels, one of which (or none) shows.
    const auto calculo = [&](int g, QWidget* pai, QGridLayout* grade, int linha) {
        const QString n = QString::fromLatin1(kSufixosPadrao[g]);
        CmbCalculo[g] = nomeia(new QComboBox(pai), QStringLiteral("CmbCalculo") + n);
        CmbCalculo[g]->addItems(Dados.Modos(static_cast<TPadraoPreenchimento::Grupo>(g)));
        PnlPercent[g] = nomeia(new QWidget(pai), QStringLiteral("PnlPercent") + n);
        EdtPercent[g] = numero(QStringLiteral("EdtPercent") + n, PnlPercent[g]);
        auto* hp = new QHBoxLayout(PnlPercent[g]);
        hp->setContentsMargins(0, 0, 0, 0);
        hp->addWidget(new QLabel(QStringLiteral("Percentual"), PnlPercent[g]));
        hp->addWidget(EdtPercent[g]);
        PnlValor[g] = nomeia(new QWidget(pai), QStringLiteral("PnlValor") + n);
        EdtValor[g] = numero(QStringLiteral("EdtValor") + n, PnlValor[g]);
        auto* hv = new QHBoxLayout(PnlValor[g]);
        hv->setContentsMargins(0, 0, 0, 0);
        hv->addWidget(new QLabel(QStringLiteral("Valor"), PnlValor[g]));
        hv->addWidget(EdtValor[g]);
        grade->addWidget(new QLabel(s("Cálculo por:"), pai), linha, 0);
        grade->addWidget(CmbCalculo[g], linha, 1);
        grade->addWidget(PnlPercent[g], linha, 2);
        grade->addWidget(PnlValor[g], linha, 3);
        grade->setColumnStretch(4, 1);
        // activated comes only from the user, so mostra calls VerificaPaineis itself after
        // choosing the modes.
        connect(CmbCalculo[g], &QComboBox::activated, this, &TFrmPadraoPreenchimento::VerificaPaineis);
    };
    // situacao refers to the member pointer, so the list made here lands in CmbCSTPIS or
    // CmbCSTCOFINS. "PIS" gives GrpPIS and CmbCalculoPIS; where TemST() holds, GrpPISST is nested
    // in it with CmbCalculoPISST at g + 1. Without ST those entries are not made, and the loops
    // over the four groups pass over them.
    const auto imposto = [&](const QString& titulo, int g, QComboBox*& situacao) {
        auto* grp = nomeia(new QGroupBox(titulo, pagina), QStringLiteral("Grp") + titulo);
        auto* grade = new QGridLayout(grp);
        situacao = lista(QStringLiteral("CmbCST") + titulo, grp);
        grade->addWidget(new QLabel(s("Situação tributária:"), grp), 0, 0);
        grade->addWidget(situacao, 0, 1, 1, 4);
        calculo(g, grp, grade, 1);
        if (Dados.TemST()) {
            auto* grpST = nomeia(new QGroupBox(titulo + QStringLiteral(" ST"), grp), QStringLiteral("Grp") + titulo + QStringLiteral("ST"));
            auto* gradeST = new QGridLayout(grpST);
            calculo(g + 1, grpST, gradeST, 0);
            grade->addWidget(grpST, 2, 0, 1, 5);
        }
        lp->addWidget(grp);
    };
    imposto(QStringLiteral("PIS"), TPadraoPreenchimento::PIS, CmbCSTPIS);
    imposto(QStringLiteral("COFINS"), TPadraoPreenchimento::COFINS, CmbCSTCOFINS);
    if (nfe) {
        criaCFOP(pagina);
        lp->addWidget(grpCFOP);
    }
    lp->addStretch();

    BtnSalvar = nomeia(new QPushButton(QStringLiteral("Salvar"), this), QStringLiteral("BtnSalvar"));
    BtnCancelar = nomeia(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("BtnCancelar"));
    BtnApagar = nomeia(new QPushButton(QStringLiteral("Apagar"), this), QStringLiteral("BtnApagar"));
    // Otherwise Enter in a number box would press one of these, as a QDialog does with autoDefault
    // buttons.
    for (QPushButton* b : {BtnSalvar, BtnCancelar, BtnApagar})
        b->setAutoDefault(false);
    ChkNaoAvisar = nomeia(new QCheckBox(s("NÃO avisar sobre a não existência de um padrão de preenchimento ") + documento() + QLatin1Char('.'), this),
                          QStringLiteral("ChkNaoAvisar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ChkNaoAvisar);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnApagar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblTitulo);
    if (!nfe)
        lay->addWidget(grpCFOP);
    lay->addWidget(PgcPadrao);
    lay->addLayout(botoes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPadraoPreenchimento::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmPadraoPreenchimento::BtnCancelarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmPadraoPreenchimento::BtnApagarClick);
    connect(ChkNaoAvisar, &QCheckBox::clicked, this, &TFrmPadraoPreenchimento::ChkNaoAvisarClick);
    m_p.LigaPrevineFormHide(this);

    try {
        CarregaCmbCST();
        CarregaCmbCSTPISCOFINS();
        ChkNaoAvisar->setChecked(Dados.NaoAvisar());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

TFrmPadraoNFE::TFrmPadraoNFE(TDMPrincipal& principal, QWidget* parent)
    : TFrmPadraoPreenchimento(principal, TTipoPadrao::NFe, parent)
{
    setObjectName(QStringLiteral("FrmPadraoNFE"));
    setWindowTitle(s("NF-E - PADRÃO DE PREENCHIMENTO"));
}

TFrmPadraoNFCE::TFrmPadraoNFCE(TDMPrincipal& principal, QWidget* parent)
    : TFrmPadraoPreenchimento(principal, TTipoPadrao::NFCe, parent)
{
    setObjectName(QStringLiteral("FrmPadraoNFCE"));
    setWindowTitle(s("NFC-E - PADRÃO DE PREENCHIMENTO"));
}

TFrmPadraoSAT::TFrmPadraoSAT(TDMPrincipal& principal, QWidget* parent)
    : TFrmPadraoPreenchimento(principal, TTipoPadrao::SAT, parent)
{
    setObjectName(QStringLiteral("FrmPadraoSAT"));
    setWindowTitle(s("SAT CF-E - PADRÃO DE PREENCHIMENTO"));
}

// Carries its own preposition, as it completes the check box's text and the question in
// BtnApagarClick, giving "da NF-e?" there for NF-e.
QString TFrmPadraoPreenchimento::documento() const
{
    switch (Dados.Tipo()) {
    case TTipoPadrao::NFe:
        return QStringLiteral("da NF-e");
    case TTipoPadrao::NFCe:
        return QStringLiteral("da NFC-e");
    case TTipoPadrao::SAT:
        break;
    }
    return QStringLiteral("do SAT CF-e");
}

void TFrmPadraoPreenchimento::CarregaCmbCST()
{
    CmbCST->clear();
    for (const auto& i : Dados.SituacoesICMS())
        CmbCST->addItem(i.second, i.first);
    // QComboBox chooses the first item added to an empty list; -1 takes that back, so no code
    // counts as chosen until mostra sets the row's.
    CmbCST->setCurrentIndex(-1);
}

void TFrmPadraoPreenchimento::CarregaCmbCSTPISCOFINS()
{
    const TPadroesPreenchimento::TItens itens = Dados.SituacoesPisCofins();
    for (QComboBox* c : {CmbCSTPIS, CmbCSTCOFINS}) {
        c->clear();
        for (const auto& i : itens)
            c->addItem(i.second, i.first);
        c->setCurrentIndex(-1);
    }
}

// Must follow each change of mode, since leTela reads only the number boxes of panels that are on
// show. A mode for which both tests are false hides both, and neither number is read.
void TFrmPadraoPreenchimento::VerificaPaineis()
{
    for (int g = 0; g < 4; ++g) {
        if (!CmbCalculo[g])
            continue;
        const QString modo = CmbCalculo[g]->currentText();
        PnlPercent[g]->setVisible(TPadroesPreenchimento::MostraPercentual(modo));
        PnlValor[g]->setVisible(TPadroesPreenchimento::MostraValor(modo));
    }
}

// Show events come again, for instance when a minimised window is restored; m_aberto keeps the row
// from being read again over typed values. done also looks at it, and asks nothing of a window not
// yet opened.
void TFrmPadraoPreenchimento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_aberto) {
        m_aberto = true;
        abre();
    }
}

// A failed read is told, and the window goes on with the values Dados.Padrao then has.
void TFrmPadraoPreenchimento::abre()
{
    try {
        Dados.Abre(tipoAberto(), cfopProdAberto(), cfopServAberto());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    if (Dados.Tipo() == TTipoPadrao::NFe)
        LblTitulo->setText(QStringLiteral("NF-e [") + tipoAberto() + QLatin1Char(']'));
    BtnApagar->setVisible(Dados.Existe());
    mostra();
}

void TFrmPadraoPreenchimento::mostra()
{
    const TPadraoPreenchimento& p = Dados.Padrao;
    EdtCFOP->setText(p.cfop);
    EdtCFOP2->setText(p.cfop2);
    if (EdtAlqICMS)
        EdtAlqICMS->DefineValor(p.aliquotaIcms);
    selecionaPorCodigoPadrao(CmbOrigem, p.origem);
    selecionaPorCodigoPadrao(CmbCST, p.cstCsosn);
    selecionaPorCodigoPadrao(CmbCSTPIS, p.cstPis);
    selecionaPorCodigoPadrao(CmbCSTCOFINS, p.cstCofins);
    for (int g = 0; g < 4; ++g) {
        if (!CmbCalculo[g])
            continue;
        CmbCalculo[g]->setCurrentIndex(CmbCalculo[g]->findText(p.grupos[g].calculo));
        EdtPercent[g]->DefineValor(p.grupos[g].percentual);
        EdtValor[g]->DefineValor(p.grupos[g].valor.Reais());
    }
    VerificaPaineis();
}

// Writes straight into Dados.Padrao, even when a number is refused, and goes on to the end, so one
// bad box does not keep the others from being read. recusa gets the first refusal only; null asks
// for no text.
bool TFrmPadraoPreenchimento::leTela(QString* recusa)
{
    TPadraoPreenchimento& p = Dados.Padrao;
    p.cfop = EdtCFOP->text();
    p.cfop2 = EdtCFOP2->text();
    p.origem = codigoEscolhidoPadrao(CmbOrigem);
    p.cstCsosn = codigoEscolhidoPadrao(CmbCST);
    p.cstPis = codigoEscolhidoPadrao(CmbCSTPIS);
    p.cstCofins = codigoEscolhidoPadrao(CmbCSTCOFINS);
    const auto le = [&](TEditValor* e, const QString& campo, double& v) {
        if (e->LeValor(v))
            return true;
        if (recusa && recusa->isEmpty())
            *recusa = e->Recusa(campo);
        return false;
    };
    bool ok = true;
    // le stands left of && here and below, so it runs even when ok is already false. With the PIS
    // and COFINS percentages both unreadable, both are tried, the notice names PIS and the result
    // stays false.
    if (EdtAlqICMS)
        ok = le(EdtAlqICMS, s("Alíquota ICMS"), p.aliquotaIcms) && ok;
    const char* const nomes[] = {"PIS", "PIS ST", "COFINS", "COFINS ST"};
    for (int g = 0; g < 4; ++g) {
        if (!CmbCalculo[g])
            continue;
        const QString nome = QString::fromLatin1(nomes[g]);
        p.grupos[g].calculo = CmbCalculo[g]->currentText();
        double v = 0;
        // Only the box of the chosen mode counts; the other keeps what the row had.
        if (PnlPercent[g]->isVisibleTo(this))
            ok = le(EdtPercent[g], QStringLiteral("Percentual do ") + nome, p.grupos[g].percentual) && ok;
        // isVisibleTo(this) asks about the panel within the dialog, whether or not the dialog
        // itself is on screen. The amount goes through v because valor is a TCentavos, replaced
        // only when the box could be read.
        if (PnlValor[g]->isVisibleTo(this)) {
            if (le(EdtValor[g], QStringLiteral("Valor do ") + nome, v))
                p.grupos[g].valor = TCentavos::DeReais(v);
            else
                ok = false;
        }
    }
    return ok;
}

// accept ends in done, so m_fechando is raised first to keep the closing question away. A refused
// number, or a save that returns false, leaves the window open.
void TFrmPadraoPreenchimento::BtnSalvarClick()
{
    QString recusa;
    if (!leTela(&recusa)) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    if (!Dados.Salva())
        return;
    m_fechando = true;
    accept();
}

void TFrmPadraoPreenchimento::BtnCancelarClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar as alterações?"), kPergunta))
        return;
    m_fechando = true;
    reject();
}

void TFrmPadraoPreenchimento::BtnApagarClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja apagar o padrão de preenchimento ") + documento() + QLatin1Char('?'), kPergunta))
        return;
    if (!Dados.Apaga())
        return;
    msg.Informacao(QStringLiteral("O padrão foi apagado com sucesso."), kInformacao);
    // The screen still holds the deleted values; the flag keeps done from reading them and
    // offering to save them again.
    m_fechando = true;
    accept();
}

// The notice flag is stored at the click, apart from Salvar. If that fails the box goes back, and
// setChecked emits no clicked, so this is not called again.
void TFrmPadraoPreenchimento::ChkNaoAvisarClick(bool marcado)
{
    if (!Dados.DefineNaoAvisar(marcado))
        ChkNaoAvisar->setChecked(!marcado);
}

// Esc and the window's close button come here with m_fechando down. The first leTela is silent and
// only brings the screen into Dados.Padrao for Modificado(); the second runs once the user wants
// to save, and names a refused number. Returning before QDialog::done keeps the window open.
void TFrmPadraoPreenchimento::done(int r)
{
    if (!m_fechando && m_aberto) {
        leTela(nullptr);
        if (Dados.Modificado()) {
            if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações?"), kPergunta)) {
                QString recusa;
                if (!leTela(&recusa)) {
                    m_p.Mensagens().Aviso(recusa, kAviso);
                    return;
                }
                // A refused save keeps the window open with what was typed.
                if (!Dados.Salva())
                    return;
            }
        }
    }
    // Lowered again, so that the question is back if the same window is shown and closed once
    // more.
    m_fechando = false;
    QDialog::done(r);
}
