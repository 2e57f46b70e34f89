#include "fiscal/nfse/SigCorpFrmCfg.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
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

TFrmCfgNFSeSigCorp::TFrmCfgNFSeSigCorp(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Config(principal), m_p(principal)
{
    setObjectName(s("FrmCfgNFSeSigCorp"));
    setWindowTitle(s("CONFIGURAÇÕES - NFS-e SIGCORP"));
    Config.Abre();
    const bool londrina = Config.Londrina();
    auto col = [this](const char* c) { return [this, c] { return Config.Texto(QString::fromLatin1(c)); }; };
    auto def = [this](const char* c) { return [this, c](const QString& v) { Config.Define(QString::fromLatin1(c), v); }; };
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
        if (QLatin1String(coluna) == QLatin1String("CM_ALQ_SIMPLES"))
            LblSimples = l;
        else if (QLatin1String(coluna) == QLatin1String("CM_ALQ_IRRF"))
            LblIRRF = l;
        la->addWidget(l, i / 3, (i % 3) * 2);
        la->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
        const char* c = coluna;
        m_ligacoes << ControlesNFSe::LigaValor(e, [this, c] { return Config.Campo(QString::fromLatin1(c)).toDouble(); },
                                [this, c](double d) { Config.Define(QString::fromLatin1(c), d); });
    }
    lay->addWidget(grpAlq);
    auto* grpAcesso = new QGroupBox(s("ACESSO"), this);
    auto* lf = new QFormLayout(grpAcesso);
    EdtSenha = texto("EdtSenha", 20);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtCRC = texto("EdtCRC", 30);
    EdtCRCUF = texto("EdtCRCUF", 30);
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
    m_ligacoes << ControlesNFSe::LigaTexto(EdtSenha, col("CM_SENHA"), def("CM_SENHA")) << ControlesNFSe::LigaTexto(EdtCRC, col("CM_CRC"), def("CM_CRC"))
               << ControlesNFSe::LigaTexto(EdtCRCUF, col("CM_CRC_UF"), def("CM_CRC_UF")) << ControlesNFSe::LigaTexto(EdtCPF, col("CM_CPF"), def("CM_CPF"))
               << ControlesNFSe::LigaTexto(EdtCodSv, col("CM_COD_SV"), def("CM_COD_SV"))
               << TLigacaoNFSe{[this] { ChkTeste->setChecked(Config.Texto(s("CM_AMB_ENT")).trimmed() != QLatin1String("P")); },
                                [this] { Config.Define(s("CM_AMB_ENT"), ChkTeste->isChecked() ? s("T") : s("P")); }};
    // Londrina: the rate sent is the ISSQN's, the income tax "IR", the CPF instead of the CRC.
    if (londrina) {
        LblSimples->setText(s("% ISSQN"));
        LblIRRF->setText(s("IR"));
    }
    lf->setRowVisible(EdtCRC, !londrina);
    lf->setRowVisible(EdtCRCUF, !londrina);
    lf->setRowVisible(EdtCPF, londrina);
    BtnSalva = new QPushButton(s("&Salvar        "), this);
    BtnSalva->setObjectName(s("BtnSalva"));
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(BtnSalva);
    lay->addLayout(barra);
    connect(BtnSalva, &QPushButton::clicked, this, &TFrmCfgNFSeSigCorp::BtnSalvaClick);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setObjectName(s("Action1"));
    connect(esc, &QShortcut::activated, this, &QDialog::close);
    for (const TLigacaoNFSe& l : m_ligacoes)
        l.mostra();
    m_p.LigaPrevineFormHide(this);
}

void TFrmCfgNFSeSigCorp::colhe()
{
    for (const TLigacaoNFSe& l : m_ligacoes)
        l.colhe();
}

void TFrmCfgNFSeSigCorp::BtnSalvaClick()
{
    colhe();
    if (Config.Posta())
        done(QDialog::Accepted);
}

void TFrmCfgNFSeSigCorp::closeEvent(QCloseEvent* e)
{
    colhe();
    if (Config.Modificado()) {
        const bool sim = m_p.Mensagens().Pergunta(s("Deseja salvar as alterações nas configurações da NFS-e?"), kAviso);
        setResult(sim && Config.Posta() ? QDialog::Accepted : QDialog::Rejected);
    }
    done(result());
    e->accept();
}
