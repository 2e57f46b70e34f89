#include "customers/FrmCadDigital.h"

#include "customers/CadDigital.h"
#include "platform/LeitorDigital.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadDigital);

namespace {

// The reader the program's messages were given (the PC's own), when it has one.
ILeitorDigital* leitorDoPrograma(TDMPrincipal& principal)
{
    if (auto* tela = dynamic_cast<TMensagensTela*>(&principal.Mensagens()))
        return tela->leitorDigital;
    if (auto* roteiro = dynamic_cast<TMensagensRoteiro*>(&principal.Mensagens()))
        return roteiro->leitorDigital;
    return nullptr;
}

} // namespace

// ---- the enrolment window ----------------------------------------------------------------------

TFrmDigital::TFrmDigital(TDMPrincipal& principal, TCadDigital& cadastro, ILeitorDigital& leitor, QWidget* pai)
    : QDialog(pai), m_p(principal), m_cad(cadastro), m_leitor(leitor)
{
    setObjectName(QStringLiteral("FrmDigital"));
    setWindowTitle(s("CADASTRO DE DIGITAL"));
    LblInstrucao = cria<QLabel>(this, "LblInstrucao");
    LblInstrucao->setAlignment(Qt::AlignCenter);
    QFont f = LblInstrucao->font();
    f.setPointSize(12);
    LblInstrucao->setFont(f);
    LblLeituras = cria<QLabel>(this, "LblLeituras");
    LblLeituras->setAlignment(Qt::AlignCenter);
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblInstrucao, 1);
    l->addWidget(LblLeituras);
    l->addLayout(botoes);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmDigital::BtnCancelarClick);
    m_cad.Inicia();
    mostraPasso();
    resize(380, 160);
}

void TFrmDigital::mostraPasso()
{
    LblInstrucao->setText(m_cad.Instrucao());
    LblLeituras->setText(m_cad.Passo() == TCadDigital::TPasso::Amostras
                             ? s("%1 de %2").arg(m_cad.AmostrasLidas()).arg(TCadDigital::kAmostras)
                             : QString());
}

TFrmDigital::~TFrmDigital()
{
    m_leitor.ParaCaptura();
}

void TFrmDigital::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    QPointer<TFrmDigital> eu(this);
    m_leitor.IniciaCaptura([eu](const QByteArray& amostra) {
        if (eu)
            eu->leu(amostra);
    });
}

void TFrmDigital::done(int r)
{
    m_leitor.ParaCaptura();
    if (r != QDialog::Accepted)
        m_cad.Abandona();
    QDialog::done(r);
}

void TFrmDigital::leu(const QByteArray& amostra)
{
    const TCadDigital::TPasso passo = m_cad.Recebe(m_leitor, amostra);
    mostraPasso();
    if (passo == TCadDigital::TPasso::Cadastrada)
        accept();
    else if (passo == TCadDigital::TPasso::Falhou)
        reject();
}

void TFrmDigital::BtnCancelarClick()
{
    reject();
}

// ---- the customer's fingerprint window ----------------------------------------------------------

TFrmCadDigital::TFrmCadDigital(TDMPrincipal& principal, QWidget* pai, ILeitorDigital* leitor)
    : QDialog(pai), m_p(principal), m_leitor(leitor ? leitor : leitorDoPrograma(principal))
{
    setObjectName(QStringLiteral("FrmCadDigital"));
    setWindowTitle(s("CADASTRO DE DIGITAL DO CLIENTE"));
    LblConselho = cria<QLabel>(this, "LblConselho");
    LblConselho->setWordWrap(true);
    LblConselho->setText(s("Aconselhamos que você padronize os cadastros de digital utilizando sempre o dedo indicador "
                           "direito do cliente.\n\nObs: Na ausência ou problemas na digital do indicador direito utilizar "
                           "o indicador esquerdo."));
    BtnCadastrarDigital = cria<QPushButton>(this, "BtnCadastrarDigital");
    BtnCadastrarDigital->setText(s("Cadastrar Digital"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblConselho, 1);
    l->addWidget(BtnCadastrarDigital, 0, Qt::AlignHCenter);
    connect(BtnCadastrarDigital, &QPushButton::clicked, this, &TFrmCadDigital::BtnCadastrarDigitalClick);
    resize(420, 200);
}

TFrmCadDigital::~TFrmCadDigital() = default;

void TFrmCadDigital::BtnCadastrarDigitalClick()
{
    const bool representante = bRepCli && !bCadCli;
    TCadDigital cad(m_p, representante ? TCadDigital::TAlvo::Representante : TCadDigital::TAlvo::Cliente,
                    representante ? iCodRep : iCodCli);
    // The counter customer's data never change, whoever opened the window.
    if (!representante && !TCadDigital::PodeCadastrarCliente(m_p, iCodCli, true))
        return;
    if (!cad.TemLeitora(m_leitor))
        return;
    {
        TFrmDigital frm(m_p, cad, *m_leitor, this);
        frm.exec();
    }
    if (cad.bDigitalCad)
        accept();
}
