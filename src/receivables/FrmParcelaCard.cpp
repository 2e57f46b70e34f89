/*
 * Takes a card payment and can register a card, with its operator, in a group that opens inside
 * the same window. The card list keeps each card's code as item data, and that code is what the
 * date calculation and the posting use. Choosing a card works out the first due date; registering
 * one reloads the list, selects the new code and follows the same path as a choice by hand.
 * TParcelaCard decides whether the posting is accepted, and on a refusal the window only moves the
 * focus and, when told to, resets the instalment count.
 */
#include "receivables/FrmParcelaCard.h"

#include "database/ErroBanco.h"
#include "finance/CadCard.h"
#include "finance/CartaoRapido.h"
#include "finance/Cartoes.h"
#include "receivables/ParcelaCard.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmParcelaCard);

TFrmParcelaCard::TFrmParcelaCard(TDMPrincipal& principal, QWidget* parent)
    : TFrmParcelamento(principal, parent, "FrmParcelaCard", s("RECEBIMENTO EM CARTÃO"))
{
    LblCard = cria<QLabel>(this, "LblCard");
    LblCard->setText(s("Bandeira:"));
    DbLookCard = cria<QComboBox>(this, "DbLookCard");
    DbLookCard->setMaxVisibleItems(20);
    // Needed for eventFilter below to see the keys pressed in the list.
    DbLookCard->installEventFilter(this);
    BtnCard = reticencias(this, "BtnCard");
    BtnNovoCartao = cria<QPushButton>(this, "BtnNovoCartao");
    BtnNovoCartao->setText(s("Novo cartão"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter typed in a field
    // could then press it.
    BtnNovoCartao->setAutoDefault(false);
    LblNumApr = cria<QLabel>(this, "LblNumApr");
    LblNumApr->setText(s("Nº aprovação:"));
    EdtNumApr = cria<QLineEdit>(this, "EdtNumApr");
    EdtNumApr->setMaxLength(20);
    LblData->setText(s("Data Recebimento:"));
    LblBomPara = cria<QLabel>(this, "LblBomPara");
    LblBomPara->setText(s("Bom para - Primeira Parcela:"));
    DateBomPara = cria<TEditData>(this, "DateBomPara");

    auto* card = new QHBoxLayout;
    card->addWidget(DbLookCard, 1);
    card->addWidget(BtnCard);
    card->addWidget(BtnNovoCartao);

    // ---- group "NOVO CARTÃO"
    GrpNovoCartao = cria<QGroupBox>(this, "GrpNovoCartao");
    GrpNovoCartao->setTitle(s("NOVO CARTÃO"));
    CmbNovaBandeira = cria<QComboBox>(GrpNovoCartao, "CmbNovaBandeira");
    CmbNovaBandeira->setMaxVisibleItems(20);
    CmbNovoTipo = cria<QComboBox>(GrpNovoCartao, "CmbNovoTipo");
    // Filled before the currentTextChanged connection exists, so the first kind does not set the
    // days by itself; the constructor does that at its end.
    CmbNovoTipo->addItems(Cartoes::Tipos());
    EdtNovaTarifa = cria<QLineEdit>(GrpNovoCartao, "EdtNovaTarifa");
    EdtNovaTarifa->setText(s("0,00"));
    EdtNovosDias = cria<QLineEdit>(GrpNovoCartao, "EdtNovosDias");
    EdtNovosDias->setToolTip(TCadCard::AjudaDias(true));
    CmbNovaOperadora = cria<QComboBox>(GrpNovoCartao, "CmbNovaOperadora");
    CmbNovaOperadora->setEditable(true);
    CmbNovaOperadora->setInsertPolicy(QComboBox::NoInsert);
    CmbNovaOperadora->lineEdit()->setPlaceholderText(s("escolha ou digite uma nova"));
    CmbNovaConta = cria<QComboBox>(GrpNovoCartao, "CmbNovaConta");
    BtnCadastrarCartao = cria<QPushButton>(GrpNovoCartao, "BtnCadastrarCartao");
    BtnCadastrarCartao->setText(s("Cadastrar cartão"));
    BtnCadastrarCartao->setAutoDefault(false);
    auto* gn = new QGridLayout(GrpNovoCartao);
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, GrpNovoCartao);
        l->setBuddy(campo);
        return l;
    };
    gn->addWidget(rotulo(s("Bandeira:"), CmbNovaBandeira), 0, 0);
    gn->addWidget(CmbNovaBandeira, 0, 1);
    gn->addWidget(rotulo(s("Tipo:"), CmbNovoTipo), 0, 2);
    gn->addWidget(CmbNovoTipo, 0, 3);
    gn->addWidget(rotulo(s("Tarifa(%):"), EdtNovaTarifa), 1, 0);
    gn->addWidget(EdtNovaTarifa, 1, 1);
    gn->addWidget(rotulo(s("Recebimento/dia:"), EdtNovosDias), 1, 2);
    gn->addWidget(EdtNovosDias, 1, 3);
    gn->addWidget(rotulo(s("Operadora:"), CmbNovaOperadora), 2, 0);
    gn->addWidget(CmbNovaOperadora, 2, 1, 1, 3);
    gn->addWidget(rotulo(s("Conta da operadora:"), CmbNovaConta), 3, 0);
    gn->addWidget(CmbNovaConta, 3, 1, 1, 3);
    gn->addWidget(BtnCadastrarCartao, 4, 3);
    gn->setColumnStretch(1, 1);
    gn->setColumnStretch(3, 1);
    GrpNovoCartao->setVisible(false);
    auto* g = new QGridLayout;
    g->addWidget(LblCard, 0, 0);
    g->addLayout(card, 0, 1);
    g->addWidget(LblNumApr, 1, 0);
    g->addWidget(EdtNumApr, 1, 1);
    g->addWidget(LblNumParc, 2, 0);
    g->addWidget(EdtNumParc, 2, 1);
    g->addWidget(LblTotal, 3, 0);
    g->addWidget(EdtTotal, 3, 1);
    g->addWidget(LblData, 4, 0);
    g->addWidget(DatepickData, 4, 1);
    g->addWidget(LblBomPara, 5, 0);
    g->addWidget(DateBomPara, 5, 1);
    g->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ChkFlx);
    botoes->addStretch(1);
    botoes->addWidget(BtnLanc);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(GrpNovoCartao);
    lay->addLayout(botoes);
    // The order is a chain, each call starting from the control where the previous one ended. A
    // control added in the middle needs both its links, or the ones after it fall out of sequence.
    // The controls of the "NOVO CARTÃO" group can stay in the chain while it is hidden, as Tab
    // skips hidden widgets.
    setTabOrder(DbLookCard, BtnCard);
    setTabOrder(BtnCard, BtnNovoCartao);
    setTabOrder(BtnNovoCartao, CmbNovaBandeira);
    setTabOrder(CmbNovaBandeira, CmbNovoTipo);
    setTabOrder(CmbNovoTipo, EdtNovaTarifa);
    setTabOrder(EdtNovaTarifa, EdtNovosDias);
    setTabOrder(EdtNovosDias, CmbNovaOperadora);
    setTabOrder(CmbNovaOperadora, CmbNovaConta);
    setTabOrder(CmbNovaConta, BtnCadastrarCartao);
    setTabOrder(BtnCadastrarCartao, EdtNumApr);
    setTabOrder(EdtNumApr, EdtNumParc);
    setTabOrder(EdtNumParc, EdtTotal);
    setTabOrder(EdtTotal, DatepickData);
    setTabOrder(DatepickData, DateBomPara);
    setTabOrder(DateBomPara, ChkFlx);
    setTabOrder(ChkFlx, BtnLanc);

    connect(DbLookCard, &QComboBox::activated, this, &TFrmParcelaCard::CartaoEscolhido);
    connect(BtnCard, &QPushButton::clicked, this, &TFrmParcelaCard::BtnCardClick);
    connect(BtnNovoCartao, &QPushButton::clicked, this, &TFrmParcelaCard::BtnNovoCartaoClick);
    connect(BtnCadastrarCartao, &QPushButton::clicked, this, &TFrmParcelaCard::BtnCadastrarCartaoClick);
    // Changing the kind replaces the days with that kind's default, including days already typed.
    connect(CmbNovoTipo, &QComboBox::currentTextChanged, this, [this](const QString& tipo) {
        EdtNovosDias->setText(TCartaoRapido::DiasPadrao(tipo));
    });
    // This fires on each keystroke and also when mostraNovoCartao clears and refills the list, so
    // the account box is switched several times during a reload.
    connect(CmbNovaOperadora, &QComboBox::editTextChanged, this, [this](const QString& nome) {
        // An operator already registered keeps its own account.
        TentaCadastro(m_p, [&] { CmbNovaConta->setEnabled(TCartaoRapido(m_p).OperadoraNova(nome)); });
    });
    // Gives the days their starting value for the kind already selected, which the connection
    // above was made too late to see.
    EdtNovosDias->setText(TCartaoRapido::DiasPadrao(CmbNovoTipo->currentText()));
    resize(440, sizeHint().height());
}

bool TFrmParcelaCard::eventFilter(QObject* o, QEvent* e)
{
    // with no card registered, a key in the list opens the register
    if (o == DbLookCard && e->type() == QEvent::KeyPress && DbLookCard->count() == 0) {
        // Whichever key is pressed counts, Tab included, and returning true consumes it, so it
        // does not reach the list as well.
        BtnCardClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmParcelaCard::FormShow()
{
    // Must come first: the decision to open the new-card group depends on how many cards were
    // loaded.
    CarregaCartoes();
    mostraInicio(QStringLiteral("##0.00"), DateBomPara);
    // No card yet (a new installation): the first one is registered here.
    mostraNovoCartao(DbLookCard->count() == 0);
    // isVisible is true only when the window itself is shown too, so this choice of focus relies
    // on FormShow running with the window already visible.
    if (GrpNovoCartao->isVisible())
        CmbNovaBandeira->setFocus();
    else
        DbLookCard->setFocus();
}

// Each list is emptied and read again, so what was chosen or typed is saved first and put back
// afterwards. This lets the group be refreshed after a refused registration without losing the
// entries.
void TFrmParcelaCard::mostraNovoCartao(bool bMostra)
{
    if (bMostra) {
        TentaCadastro(m_p, [this] {
            const TCartaoRapido r(m_p);
            const QString bandeira = CmbNovaBandeira->currentText();
            CmbNovaBandeira->clear();
            CmbNovaBandeira->addItems(r.Bandeiras());
            // findText gives -1 when the saved brand is no longer listed or none was chosen, and
            // qMax turns that into 0, the first brand. The account below follows the same rule.
            CmbNovaBandeira->setCurrentIndex(qMax(0, CmbNovaBandeira->findText(bandeira)));
            const QString operadora = CmbNovaOperadora->currentText();
            CmbNovaOperadora->clear();
            CmbNovaOperadora->addItems(r.Operadoras());
            // Restored as text rather than by index, because a newly typed operator is not in the
            // list and findText could not bring it back.
            CmbNovaOperadora->setEditText(operadora);
            const QString conta = CmbNovaConta->currentText();
            CmbNovaConta->clear();
            CmbNovaConta->addItems(r.Contas());
            CmbNovaConta->setCurrentIndex(qMax(0, CmbNovaConta->findText(conta)));
            // Set last, as refilling the operators has already triggered the handler that switches
            // this box. With no operator registered the account stays open even while the name is
            // blank.
            CmbNovaConta->setEnabled(r.Operadoras().isEmpty() || r.OperadoraNova(operadora));
        });
    }
    GrpNovoCartao->setVisible(bMostra);
    // The button stays disabled while the group is open and comes back when it closes.
    BtnNovoCartao->setEnabled(!bMostra);
    // Keeps the width and fits the height to the group appearing or disappearing.
    resize(width(), sizeHint().height());
}

void TFrmParcelaCard::BtnNovoCartaoClick()
{
    mostraNovoCartao(true);
    CmbNovaBandeira->setFocus();
}

void TFrmParcelaCard::BtnCadastrarCartaoClick()
{
    TCartaoRapido r(m_p);
    // The values are matched by position and are all strings, so two of them swapped would still
    // compile: brand, kind, fee, days, operator, account.
    const TCartaoRapido::TDados d{CmbNovaBandeira->currentText(), CmbNovoTipo->currentText(), EdtNovaTarifa->text(),
                                  EdtNovosDias->text(),          CmbNovaOperadora->currentText(), CmbNovaConta->currentText()};
    // Stays false if the registration is interrupted before it returns, so that case is handled as
    // a refusal too.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = r.Cadastra(d); });
    if (!ok) {
        // What the registers kept (a new operator saved before the card was refused).
        mostraNovoCartao(true);
        return;
    }
    CarregaCartoes();
    // Selects by the code that Cadastra left in r, which needs the list reloaded first.
    DbLookCard->setCurrentIndex(DbLookCard->findData(r.iCodCard));
    // Called by hand because activated is emitted only for a choice made by the user, not by
    // setCurrentIndex.
    CartaoEscolhido();
    mostraNovoCartao(false);
    EdtNumApr->setFocus();
}

void TFrmParcelaCard::CarregaCartoes()
{
    // With nothing selected currentData is invalid and -1 stands for no card.
    const int atual = DbLookCard->currentData().isValid() ? DbLookCard->currentData().toInt() : -1;
    DbLookCard->clear();
    try {
        for (const TParcelaCard::TCartao& c : TParcelaCard::Cartoes(m_p))
            DbLookCard->addItem(c.Texto(), c.iCodCard);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Adding items to an empty list selects the first one, so the selection is always set again.
    // If the earlier card is gone, or there was none, findData gives -1 and the list shows no
    // choice, rather than a card nobody picked.
    DbLookCard->setCurrentIndex(DbLookCard->findData(atual));
}

void TFrmParcelaCard::CartaoEscolhido()
{
    if (DbLookCard->currentIndex() < 0)
        return;
    try {
        TParcelaCard::TCartao c;
        // Asks for the date of instalment 1, counted with the card's sRcbDia from the receipt date
        // in the window. If the card is not found, the due date stays as it was.
        if (TParcelaCard::Cartao(m_p, DbLookCard->currentData().toInt(), c))
            DateBomPara->setDate(TParcelaCard(m_p).DataParcela(c.sRcbDia, 1, DatepickData->date(), m_p.DataServidor()));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmParcelaCard::BtnCardClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadCard"), m_p, this);
    // The register may have added, changed or removed cards; the reload keeps the current one
    // selected if it still exists.
    CarregaCartoes();
}

bool TFrmParcelaCard::lanca()
{
    TParcelaCard l(m_p);
    l.modo = Modo();
    // -1 tells the rules that no card is chosen, since an empty selection has no code to convert.
    const int iCodCard = DbLookCard->currentIndex() >= 0 ? DbLookCard->currentData().toInt() : -1;
    const int n = l.Lanca(iCodCard, EdtNumApr->text(), EdtNumParc->text(), DatepickData->date(), DateBomPara->date(),
                          EdtTotal->text(), ChkFlx->isChecked());
    if (n > 0) {
        dTotal = l.dTotal;
        iParcelasLancadas = n;
        return true;
    }
    // The list is read again along with the count reset, and this happens before the focus is
    // moved, so the user lands on fields already up to date.
    if (l.bVoltaUmaParcela) {
        CarregaCartoes();
        EdtNumParc->setText(s("1"));
    }
    using Parcelamento::TCampo;
    focaRecusa(l.campoRecusado, {{TCampo::Valor, EdtTotal},
                                 {TCampo::Parcelas, EdtNumParc},
                                 {TCampo::Datas, DateBomPara},
                                 {TCampo::Cartao, DbLookCard}});
    return false;
}
