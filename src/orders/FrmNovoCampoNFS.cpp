/*
 * Edits one field of the matrix-printer invoice model: the constructor builds the controls, the
 * first show loads the field into them, and saving checks and stores it through m_modelo. The
 * source combo drives the rest, since a change there reruns CarregaCampos, which refills the
 * column combo and switches the manual-only controls. m_campo keeps the record as loaded.
 * iCodCampo must be set before the first show, because it is read there once.
 */
#include "orders/FrmNovoCampoNFS.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoCampoNFS);

TFrmNovoCampoNFS::TFrmNovoCampoNFS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_modelo(principal)
{
    setObjectName(s("FrmNovoCampoNFS"));
    setWindowTitle(s("Campo da NFS (Matricial)"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CmbTabela = cria<QComboBox>(this, "CmbTabela");
    // The table name travels as item data; loading and saving match on it, so the labels can
    // change freely.
    for (const TModeloNFS::TFonte& f : TModeloNFS::Fontes())
        CmbTabela->addItem(QString::fromUtf8(f.sRotulo), QString::fromLatin1(f.sTabela));
    CmbCampo = cria<QComboBox>(this, "CmbCampo");
    // Long descriptions show whole in the open list; the box keeps a width of its own.
    CmbCampo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbCampo->setMinimumContentsLength(30);
    EdtDescricao = cria<QLineEdit>(this, "EdtDescricao");
    EdtDescricao->setMaxLength(100);
    ChkManual = cria<QCheckBox>(this, "ChkManual");
    ChkManual->setText(s("Campo Manual"));
    ChkManual->setEnabled(false); // follows the source
    EdtLinha = cria<QSpinBox>(this, "EdtLinha");
    EdtLinha->setRange(0, 999);
    EdtColuna = cria<QSpinBox>(this, "EdtColuna");
    EdtColuna->setRange(0, TModeloNFS::kLarguraLinha);
    EdtMaxCol = cria<QSpinBox>(this, "EdtMaxCol");
    EdtMaxCol->setRange(0, TModeloNFS::kLarguraLinha);
    CmbPreenchimento = cria<QComboBox>(this, "CmbPreenchimento");
    CmbPreenchimento->addItems(TModeloNFS::Preenchimentos());
    form->addRow(s("Tabela"), CmbTabela);
    form->addRow(s("Campo"), CmbCampo);
    form->addRow(s("Descrição"), EdtDescricao);
    form->addRow(QString(), ChkManual);
    form->addRow(s("Linha"), EdtLinha);
    form->addRow(s("Coluna"), EdtColuna);
    form->addRow(s("Máximo de Colunas"), EdtMaxCol);
    form->addRow(s("Preenchimento"), CmbPreenchimento);
    lay->addLayout(form);
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    lay->addWidget(BtnSalvar, 0, Qt::AlignRight);
    // Connected after the sources are in and the controls exist: the first item added to an empty
    // combo already moves its index from -1 to 0, and CarregaCampos touches controls created
    // further down.
    connect(CmbTabela, &QComboBox::currentIndexChanged, this, [this] { CarregaCampos(); });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoCampoNFS::BtnSalvarClick);
    resize(640, 340);
}

void TFrmNovoCampoNFS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A second show keeps what the user has typed.
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    try {
        if (iCodCampo > 0)
            m_campo = m_modelo.LeCampo(iCodCampo);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    // Taken by a new field and by a load that left no positive code.
    if (m_campo.iCod <= 0) {
        m_campo = TModeloNFS::TCampo();
        m_campo.sTabela = CmbTabela->currentData().toString();
        m_campo.iLinha = 1;
        m_campo.iMaxCol = 10;
    }
    const int iTab = CmbTabela->findData(m_campo.sTabela);
    CmbTabela->setCurrentIndex(iTab < 0 ? 0 : iTab);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as with
    // a source at position 0. It must come before the column lookup, which searches the refilled
    // list.
    CarregaCampos();
    const int iCampo = CmbCampo->findData(m_campo.sCampo);
    if (iCampo >= 0)
        CmbCampo->setCurrentIndex(iCampo);
    EdtDescricao->setText(m_campo.sDescricao);
    EdtLinha->setValue(m_campo.iLinha);
    EdtColuna->setValue(m_campo.iColuna);
    EdtMaxCol->setValue(m_campo.iMaxCol);
    const int iPre = CmbPreenchimento->findText(m_campo.sPreenchimento);
    CmbPreenchimento->setCurrentIndex(iPre < 0 ? 0 : iPre);
}

void TFrmNovoCampoNFS::CarregaCampos()
{
    const QString sTabela = CmbTabela->currentData().toString();
    const bool bManual = sTabela == QLatin1String("MANUAL");
    ChkManual->setChecked(bManual);
    CmbPreenchimento->setEnabled(bManual);
    EdtDescricao->setEnabled(bManual);
    CmbCampo->clear();
    CmbCampo->setEnabled(!bManual);
    try {
        for (const QString& c : m_modelo.ColunasDaTabela(sTabela)) {
            const QString sDesc = m_modelo.DescricaoColuna(c);
            CmbCampo->addItem(sDesc.isEmpty() ? c : sDesc + s(" (") + c + s(")"), c);
        }
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    // The first item added to an empty combo becomes current by itself. Going back to -1 leaves
    // currentData empty, so a column reaches sCampo only when it was chosen or loaded.
    if (CmbCampo->count() > 0)
        CmbCampo->setCurrentIndex(-1);
}

void TFrmNovoCampoNFS::BtnSalvarClick()
{
    // Starting from the loaded record keeps its code and whatever else has no control here.
    TModeloNFS::TCampo c = m_campo;
    c.sTabela = CmbTabela->currentData().toString();
    c.sCampo = CmbCampo->currentData().toString();
    c.sDescricao = EdtDescricao->text().trimmed();
    c.iLinha = EdtLinha->value();
    c.iColuna = EdtColuna->value();
    c.iMaxCol = EdtMaxCol->value();
    c.sPreenchimento = CmbPreenchimento->currentText();
    try {
        const QString sRecusa = m_modelo.Recusa(c);
        if (!sRecusa.isEmpty()) {
            m_p.Mensagens().Aviso(sRecusa, kAviso);
            return;
        }
        // The opener can read the stored code from iCodCampo after the window closes. A refusal or
        // a database error returns before accept, so the values stay on screen.
        iCodCampo = m_modelo.SalvaCampo(c);
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
        return;
    }
    accept();
}
