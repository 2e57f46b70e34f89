/*
 * Builds the settings window in its constructor: it opens the row, creates the controls, ties them
 * to their columns through m_ligacoes and then shows the stored values. The company's municipality
 * is asked once and decides some captions, the kind of one rate and which access fields are
 * visible. From then on the bindings carry values between the controls and Config, and the button
 * saves through BtnSalvaClick().
 */
#include "fiscal/nfse/SigCorpFrmCfg.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgNFSeSigCorp);

// The base is constructed before the member Config, so the reference it receives here names an
// object not yet built. A base constructor may keep it but must not use it.
TFrmCfgNFSeSigCorp::TFrmCfgNFSeSigCorp(TDMPrincipal& principal, QWidget* pai) : TJanelaCfgNFSe(principal, pai, Config), Config(principal)
{
    setObjectName(s("FrmCfgNFSeSigCorp"));
    setWindowTitle(s("CONFIGURAÇÕES - NFS-e SIGCORP"));
    // Londrina() answers from the municipality that aberta() stores, so the row is opened before
    // the question is asked.
    Config.Abre();
    const bool londrina = Config.Londrina();
    auto texto = [this](const char* nome, int n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(s(nome));
        e->setMaxLength(n);
        return e;
    };
    auto* lay = new QVBoxLayout(this);
    auto* grpAlq = new QGroupBox(s("ALÍQUOTAS PADRÃO"), this);
    auto* la = new QGridLayout(grpAlq);
    int i = 0;
    for (const auto& [rotulo, coluna] : {std::pair{"PIS", "CM_ALQ_PIS"}, {"COFINS", "CM_ALQ_COFINS"}, {"INSS", "CM_ALQ_INSS"},
                                         {"IRRF", "CM_ALQ_IRRF"}, {"CSLL", "CM_ALQ_CSLL"}, {"Simples", "CM_ALQ_SIMPLES"}}) {
        auto* e = new TEditValor(grpAlq);
        e->setObjectName(s("Edt_") + s(coluna));
        e->DefineFormato(2, false);
        auto* l = new QLabel(s(rotulo), grpAlq);
        // The column names are plain char pointers, so they are wrapped to compare their text and
        // not their addresses. The two labels are kept because Londrina renames them below.
        if (QLatin1String(coluna) == QLatin1String("CM_ALQ_SIMPLES"))
            LblSimples = l;
        else if (QLatin1String(coluna) == QLatin1String("CM_ALQ_IRRF"))
            LblIRRF = l;
        // Three label and box pairs fill a row: CSLL, with i = 4, goes to row 1, columns 2 and 3.
        la->addWidget(l, i / 3, (i % 3) * 2);
        la->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
        m_ligacoes << ligaValor(e, coluna);
        // Londrina's "% ISSQN" is the ISS rate the RPS sends; Bauru's Simples rate a percentage.
        const bool bIss = londrina && QLatin1String(coluna) == QLatin1String("CM_ALQ_SIMPLES");
        // The same CM_ALQ_SIMPLES box is registered as an Iss rate in Londrina and as a Percentual
        // elsewhere; the other five are Percentual in both.
        aliquota(e, bIss ? s("Alíquota do ISSQN") : s("Alíquota do ") + s(rotulo),
                 bIss ? TTipoAliquotaNFSe::Iss : TTipoAliquotaNFSe::Percentual);
    }
    lay->addWidget(grpAlq);
    auto* grpAcesso = new QGroupBox(s("ACESSO"), this);
    auto* lf = new QFormLayout(grpAcesso);
    EdtSenha = texto("EdtSenha", 20);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtCRC = texto("EdtCRC", 30);
    EdtCRCUF = texto("EdtCRCUF", 30);
    // Fourteen characters leave room for a CPF typed with its dots and dash; confere() later
    // reduces it to eleven digits.
    EdtCPF = texto("EdtCPF", 14);
    EdtCodSv = texto("EdtCodSv", 20);
    lf->addRow(s("Senha do site"), EdtSenha);
    lf->addRow(s("CRC contador"), EdtCRC);
    lf->addRow(s("CRC do estado"), EdtCRCUF);
    lf->addRow(s("CPF de acesso a emissão"), EdtCPF);
    lf->addRow(s("Código do Serviço"), EdtCodSv);
    lay->addWidget(grpAcesso);
    ChkTeste = new QCheckBox(s("Habilitar ambiente de testes"), this);
    ChkTeste->setObjectName(s("ChkTeste"));
    lay->addWidget(ChkTeste);
    m_ligacoes << ligaTexto(EdtSenha, "CM_SENHA") << ligaTexto(EdtCRC, "CM_CRC") << ligaTexto(EdtCRCUF, "CM_CRC_UF")
               << ligaTexto(EdtCPF, "CM_CPF") << ligaTexto(EdtCodSv, "CM_COD_SV") << ligaAmbiente(ChkTeste);
    // Londrina: the rate sent is the ISSQN's, the income tax "IR", the CPF instead of the CRC.
    if (londrina) {
        LblSimples->setText(s("% ISSQN"));
        LblIRRF->setText(s("IR"));
    }
    // Hiding a form row takes its label along. The hidden boxes stay bound to their columns like
    // the visible ones.
    lf->setRowVisible(EdtCRC, !londrina);
    lf->setRowVisible(EdtCRCUF, !londrina);
    lf->setRowVisible(EdtCPF, londrina);
    BtnSalva = new QPushButton(s("&Salvar        "), this);
    BtnSalva->setObjectName(s("BtnSalva"));
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(BtnSalva);
    lay->addLayout(barra);
    // Saved, the window ends with OK.
    connect(BtnSalva, &QPushButton::clicked, this, [this] {
        if (BtnSalvaClick())
            done(QDialog::Accepted);
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setObjectName(s("Action1"));
    connect(esc, &QShortcut::activated, this, &QDialog::close);
    // A refused save on closing keeps the window.
    m_fecho.bRecusaFica = true;
    // All the bindings are in m_ligacoes by now; the binding of a new control belongs above these
    // calls.
    colheAoAlterar();
    mostra();
    m_p.LigaPrevineFormHide(this);
}
