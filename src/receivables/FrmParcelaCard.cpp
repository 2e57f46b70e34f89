#include "receivables/FrmParcelaCard.h"

#include "database/ErroBanco.h"
#include "receivables/ParcelaCard.h"
#include "shell/telas/Controles.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/telas/Editores.h"
#include "shell/modulo/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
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
    DbLookCard->installEventFilter(this);
    BtnCard = reticencias(this, "BtnCard");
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
    lay->addLayout(botoes);
    setTabOrder(DbLookCard, BtnCard);
    setTabOrder(BtnCard, EdtNumApr);
    setTabOrder(EdtNumApr, EdtNumParc);
    setTabOrder(EdtNumParc, EdtTotal);
    setTabOrder(EdtTotal, DatepickData);
    setTabOrder(DatepickData, DateBomPara);
    setTabOrder(DateBomPara, ChkFlx);
    setTabOrder(ChkFlx, BtnLanc);

    connect(DbLookCard, &QComboBox::activated, this, &TFrmParcelaCard::CartaoEscolhido);
    connect(BtnCard, &QPushButton::clicked, this, &TFrmParcelaCard::BtnCardClick);
    resize(440, sizeHint().height());
}

bool TFrmParcelaCard::eventFilter(QObject* o, QEvent* e)
{
    // with no card registered, a key in the list opens the register
    if (o == DbLookCard && e->type() == QEvent::KeyPress && DbLookCard->count() == 0) {
        BtnCardClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmParcelaCard::FormShow()
{
    CarregaCartoes();
    mostraInicio(QStringLiteral("##0.00"), DateBomPara);
    DbLookCard->setFocus();
}

void TFrmParcelaCard::CarregaCartoes()
{
    const int atual = DbLookCard->currentData().isValid() ? DbLookCard->currentData().toInt() : -1;
    DbLookCard->clear();
    try {
        for (const TParcelaCard::TCartao& c : TParcelaCard::Cartoes(m_p))
            DbLookCard->addItem(c.Texto(), c.iCodCard);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DbLookCard->setCurrentIndex(DbLookCard->findData(atual));
}

void TFrmParcelaCard::CartaoEscolhido()
{
    if (DbLookCard->currentIndex() < 0)
        return;
    try {
        TParcelaCard::TCartao c;
        if (TParcelaCard::Cartao(m_p, DbLookCard->currentData().toInt(), c))
            DateBomPara->setDate(TParcelaCard(m_p).DataParcela(c.sRcbDia, 1, DatepickData->date(), m_p.DataServidor()));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmParcelaCard::BtnCardClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadCard"), m_p, this);
    CarregaCartoes();
}

bool TFrmParcelaCard::lanca()
{
    TParcelaCard l(m_p);
    l.modo = Modo();
    const int iCodCard = DbLookCard->currentIndex() >= 0 ? DbLookCard->currentData().toInt() : -1;
    const int n = l.Lanca(iCodCard, EdtNumApr->text(), EdtNumParc->text(), DatepickData->date(), DateBomPara->date(),
                          EdtTotal->text(), ChkFlx->isChecked());
    if (n > 0) {
        dTotal = l.dTotal;
        iParcelasLancadas = n;
        return true;
    }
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
