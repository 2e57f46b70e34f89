#include "receivables/FrmParcelamento.h"

#include "database/ErroBanco.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmParcelamento::TFrmParcelamento(TDMPrincipal& principal, QWidget* parent, const char* sNome, const QString& sTitulo)
    : QDialog(parent), m_p(principal)
{
    setObjectName(QString::fromLatin1(sNome));
    setWindowTitle(sTitulo);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    LblNumParc = cria<QLabel>(this, "LblNumParc");
    LblNumParc->setText(s("Nº de parcelas:"));
    EdtNumParc = cria<QLineEdit>(this, "EdtNumParc");
    EdtNumParc->setAlignment(Qt::AlignRight);
    EdtNumParc->setText(s("1"));
    LblTotal = cria<QLabel>(this, "LblTotal");
    LblTotal->setText(s("Valor a ser parcelado:"));
    EdtTotal = cria<QLineEdit>(this, "EdtTotal");
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), EdtTotal));
    EdtTotal->setText(s("0,00"));
    ChkFlx = cria<QCheckBox>(this, "ChkFlx");
    ChkFlx->setText(s("Lançar no fluxo"));
    ChkFlx->setChecked(true);
    LblData = cria<QLabel>(this, "LblData");
    DatepickData = cria<TEditData>(this, "DatepickData");
    BtnLanc = cria<QPushButton>(this, "BtnLanc");
    BtnLanc->setText(s("F2 - Lançar parcelas"));
    BtnLanc->setAutoDefault(false);
    connect(BtnLanc, &QPushButton::clicked, this, &TFrmParcelamento::BtnLancClick);
    LigaTeclas(this, {{Qt::Key_F2, BtnLanc}});
    m_p.LigaPrevineFormHide(this);
}

void TFrmParcelamento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

TModoParcela TFrmParcelamento::Modo() const { return TModoParcela{bFatura, iCodOs, iCodFatura, iCodCli, iCodCxa, iCodDiaCxa}; }

void TFrmParcelamento::BtnLancClick()
{
    if (!BtnLanc->isEnabled())
        return;
    BtnLanc->setEnabled(false);
    bool ok = false;
    try {
        ok = lanca();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    BtnLanc->setEnabled(true);
    if (ok)
        accept();
}

void TFrmParcelamento::mostraInicio(const QString& sFormato, TEditData* bomPara)
{
    EdtTotal->setText(Texto::FormatFloat(sFormato, dTotal.Reais()));
    const QDate hoje = m_p.DataServidor();
    DatepickData->setDate(hoje);
    bomPara->setDate(hoje);
    LblData->setVisible(bAltData);
    DatepickData->setVisible(bAltData);
    if (layout()) {
        layout()->activate();
        resize(width(), sizeHint().height()); // no gap where a hidden field was
    }
}

void TFrmParcelamento::focaRecusa(Parcelamento::TCampo campo, const QList<QPair<Parcelamento::TCampo, QWidget*>>& campos)
{
    if (campos.isEmpty())
        return;
    QWidget* w = campos.first().second;
    for (const auto& [c, alvo] : campos)
        if (c == campo && alvo->isVisible())
            w = alvo;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
}

QGridLayout* TFrmParcelamento::disposicao(QWidget* documento, QWidget* parcelamento, QLabel* lblBom, TEditData* bomPara)
{
    auto* gp = new QGridLayout(parcelamento);
    gp->addWidget(LblNumParc, 0, 0);
    gp->addWidget(EdtNumParc, 0, 1);
    gp->addWidget(LblTotal, 1, 0);
    gp->addWidget(EdtTotal, 1, 1);
    gp->addWidget(ChkFlx, 2, 1);
    gp->addWidget(LblData, 3, 0);
    gp->addWidget(DatepickData, 3, 1);
    gp->addWidget(lblBom, 4, 0);
    gp->addWidget(bomPara, 4, 1);
    gp->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLanc);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(documento);
    lay->addWidget(parcelamento);
    lay->addLayout(botoes);
    return gp;
}

QPushButton* TFrmParcelamento::reticencias(QWidget* pai, const char* nome)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(s("..."));
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    return b;
}

void TFrmParcelamento::recarrega(TComboAoAbrir* cmb, const std::function<QStringList()>& itens)
{
    const QString texto = cmb->currentText();
    cmb->clear();
    try {
        cmb->addItems(itens());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    cmb->setCurrentIndex(cmb->findText(texto));
    cmb->setEditText(texto);
}
