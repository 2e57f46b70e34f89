#include "invoicing/FrmAltPgt.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

REGISTRA_JANELA(TFrmAltObsCtrPgt);
REGISTRA_JANELA(TFrmAltBcoCtrPgt);
REGISTRA_JANELA(TFrmAltBomParaPgt);

namespace {
// The account list is read again each time it drops down, so an account added meanwhile is there.
class TComboFrmAltPgt : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> antesDeAbrir;
    void showPopup() override
    {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }
};

QLabel* rotuloFrmAltPgt(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* salvarFrmAltPgt(QDialog* pai)
{
    auto* b = cria<QPushButton>(pai, "BtnSalvar");
    b->setText(s("Salvar"));
    b->setAutoDefault(false);
    return b;
}

// A fixed single border with only the system menu.
void bordaFrmAltPgt(QDialog* janela, bool bNoTopo)
{
    janela->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | (bNoTopo ? Qt::WindowStaysOnTopHint : Qt::Widget));
}
} // namespace

// ---- the note ------------------------------------------------------------------------------

TFrmAltObsCtrPgt::TFrmAltObsCtrPgt(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAltObsCtrPgt"));
    setWindowTitle(s("ALTERAR OBSERVAÇÃO DO PAGAMENTO"));
    bordaFrmAltPgt(this, true);
    LblObs = rotuloFrmAltPgt(this, "LblObs", s("Observação"));
    EdtObs = cria<QLineEdit>(this, "EdtObs");
    // What the payment's note column keeps, so a longer note cannot be typed and then refused.
    LimitaPelaColuna(EdtObs, m_p.DBAUTO(), QStringLiteral("TAB_PGT_VND"), QStringLiteral("CM_OBS"), 254);
    BtnSalvar = salvarFrmAltPgt(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblObs);
    lay->addWidget(EdtObs);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BtnSalvar);
    lay->addLayout(b);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmAltObsCtrPgt::BtnSalvarClick);
    m_p.LigaPrevineFormHide(this);
    resize(520, sizeHint().height());
}

void TFrmAltObsCtrPgt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmAltObsCtrPgt::FormShow()
{
    EdtObs->setText(sObs);
    EdtObs->selectAll();
    EdtObs->setFocus();
}

void TFrmAltObsCtrPgt::BtnSalvarClick()
{
    m_obs = EdtObs->text();
    accept();
}

// ---- the account ---------------------------------------------------------------------------

TFrmAltBcoCtrPgt::TFrmAltBcoCtrPgt(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmAltBcoCtrPgt"));
    setWindowTitle(s("ALTERAR BANCO/CONTA DO PAGAMENTO"));
    bordaFrmAltPgt(this, false);
    LblBanco = rotuloFrmAltPgt(this, "LblBanco", s("Banco/Conta:"));
    auto* combo = new TComboFrmAltPgt(this);
    combo->setObjectName(QStringLiteral("cmbBanco"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->antesDeAbrir = [this] { cmbBancoDropDown(); };
    cmbBanco = combo;
    BitBtn2 = cria<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(s("..."));
    BitBtn2->setAutoDefault(false);
    BitBtn2->setFixedWidth(BitBtn2->fontMetrics().horizontalAdvance(BitBtn2->text()) + 24);
    BtnSalvar = salvarFrmAltPgt(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cmbBanco, 1);
    linha->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblBanco);
    lay->addLayout(linha);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BtnSalvar);
    lay->addLayout(b);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmAltBcoCtrPgt::BitBtn2Click);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmAltBcoCtrPgt::BtnSalvarClick);
    m_p.LigaPrevineFormHide(this);
    resize(460, sizeHint().height());
}

void TFrmAltBcoCtrPgt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmAltBcoCtrPgt::enche()
{
    const QString texto = cmbBanco->currentText();
    cmbBanco->clear();
    try {
        cmbBanco->addItems(m_logica.Contas());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    cmbBanco->setCurrentIndex(-1);
    cmbBanco->setEditText(texto);
}

void TFrmAltBcoCtrPgt::FormShow()
{
    enche();
    QString nome;
    try {
        nome = m_logica.NomeDe(icodBco);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    const int i = cmbBanco->findText(nome);
    cmbBanco->setCurrentIndex(nome.isEmpty() ? -1 : i);
    cmbBanco->setEditText(nome);
    cmbBanco->setFocus();
}

void TFrmAltBcoCtrPgt::cmbBancoDropDown() { enche(); }

void TFrmAltBcoCtrPgt::BitBtn2Click() { Janelas::AbreModal(QStringLiteral("TFrmCadBcoConta"), m_p, this); }

void TFrmAltBcoCtrPgt::BtnSalvarClick()
{
    bool ok = false;
    try {
        ok = m_logica.Salva(cmbBanco->currentText());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    if (ok)
        accept();
}

// ---- the date ------------------------------------------------------------------------------

TFrmAltBomParaPgt::TFrmAltBomParaPgt(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAltBomParaPgt"));
    setWindowTitle(s("ALTERAR BOM PARA"));
    bordaFrmAltPgt(this, true);
    lbltitulo = rotuloFrmAltPgt(this, "lbltitulo", s("Bom para"));
    datapickini = cria<TEditData>(this, "datapickini");
    BtnSalvar = salvarFrmAltPgt(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lbltitulo);
    lay->addWidget(datapickini);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(BtnSalvar);
    lay->addLayout(b);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmAltBomParaPgt::BtnSalvarClick);
    m_p.LigaPrevineFormHide(this);
    resize(300, sizeHint().height());
}

void TFrmAltBomParaPgt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmAltBomParaPgt::FormShow()
{
    if (!sTitulo.isEmpty())
        setWindowTitle(sTitulo);
    if (!sRotulo.isEmpty())
        lbltitulo->setText(sRotulo);
    datapickini->setDate(AltPgt::DataInicial(m_p, sObs));
    datapickini->setFocus();
}

void TFrmAltBomParaPgt::BtnSalvarClick()
{
    m_data = AltPgt::DataCurta(datapickini->date());
    accept();
}
