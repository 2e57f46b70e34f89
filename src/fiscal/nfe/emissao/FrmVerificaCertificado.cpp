#include "fiscal/nfe/emissao/FrmVerificaCertificado.h"

#include "fiscal/comum/ConfigNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmVerificaCertificado);

namespace {

QLabel* marcaVerificaCertificado(QWidget* pai, const char* nome, bool bOk)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(bOk ? s("✔ OK") : s("✘ FALHA"));
    l->setStyleSheet(bOk ? QStringLiteral("color: #08780f; font-weight: bold;") : QStringLiteral("color: #b00000; font-weight: bold;"));
    l->hide();
    return l;
}

void mostraMarcaVerificaCertificado(TMarcaVerificacao m, QLabel* ok, QLabel* falha)
{
    ok->setVisible(m == TMarcaVerificacao::Ok);
    falha->setVisible(m == TMarcaVerificacao::Falha);
}

} // namespace

TFrmVerificaCertificado::TFrmVerificaCertificado(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmVerificaCertificado"));
    setWindowTitle(s("Verificando configurações para NF-e"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    LblCertIni = cria<QLabel>(this, "LblCertIni");
    LblCertIni->setText(s("ATENÇÃO: CERT.ini localizado"));
    LblCertIni->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    LblCertIni->hide();
    LblSelecionado = cria<QLabel>(this, "LblSelecionado");
    LblSelecionado->setText(s("Selecionar certificado informado"));
    ImgSelecionadoOk = marcaVerificaCertificado(this, "ImgSelecionadoOk", true);
    ImgSelecionadoFalha = marcaVerificaCertificado(this, "ImgSelecionadoFalha", false);
    LblCertificados = cria<QLabel>(this, "LblCertificados");
    LblCertificados->setText(s("Certificados presentes no computador"));
    ImgCertificadosOk = marcaVerificaCertificado(this, "ImgCertificadosOk", true);
    ImgCertificadosFalha = marcaVerificaCertificado(this, "ImgCertificadosFalha", false);
    LblToken = cria<QLabel>(this, "LblToken");
    LblToken->setText(s("Token (PKCS#11)"));
    LblToken->hide();
    ImgTokenOk = marcaVerificaCertificado(this, "ImgTokenOk", true);
    ImgTokenFalha = marcaVerificaCertificado(this, "ImgTokenFalha", false);
    LblAssinatura = cria<QLabel>(this, "LblAssinatura");
    LblAssinatura->setText(s("Teste de assinatura"));
    ImgAssinaturaOk = marcaVerificaCertificado(this, "ImgAssinaturaOk", true);
    ImgAssinaturaFalha = marcaVerificaCertificado(this, "ImgAssinaturaFalha", false);
    LblErro = cria<QLabel>(this, "LblErro");
    LblErro->setWordWrap(true);
    LblErro->hide();
    BtnOK = CriaBotao(this, "BtnOK", s("OK"));

    auto* g = new QGridLayout;
    const struct {
        QLabel* rotulo;
        QLabel* ok;
        QLabel* falha;
    } linhas[] = {{LblSelecionado, ImgSelecionadoOk, ImgSelecionadoFalha},
                  {LblAssinatura, ImgAssinaturaOk, ImgAssinaturaFalha},
                  {LblToken, ImgTokenOk, ImgTokenFalha},
                  {LblCertificados, ImgCertificadosOk, ImgCertificadosFalha}};
    int r = 0;
    for (const auto& l : linhas) {
        g->addWidget(l.rotulo, r, 0);
        g->addWidget(l.ok, r, 1);
        g->addWidget(l.falha, r, 1);
        ++r;
    }
    g->setColumnStretch(0, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(LblCertIni);
    lay->addWidget(LblErro);
    lay->addStretch(1);
    lay->addWidget(BtnOK, 0, Qt::AlignRight);
    resize(520, 260);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmVerificaCertificado::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Once, after the window is painted: a token may take its time to answer.
    QTimer::singleShot(0, this, &TFrmVerificaCertificado::TimerVerificaTimer);
}

void TFrmVerificaCertificado::TimerVerificaTimer()
{
    for (QLabel* m : {ImgSelecionadoOk, ImgSelecionadoFalha, ImgCertificadosOk, ImgCertificadosFalha, ImgTokenOk,
                      ImgTokenFalha, ImgAssinaturaOk, ImgAssinaturaFalha})
        m->hide();
    const TConfigNFe cfg = CarregaConfigNFe(m_p.DBAUTO());
    TCertificadoVerificado cert;
    cert.sNumSerie = cfg.sNumSerie;
    cert.senha = cfg.sSenhaCert.toUtf8();
    cert.bA3 = cfg.sTipoCert.trimmed().compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0;
    Resultado = TVerificaCertificado(m_p).Verifica(cert);

    LblCertIni->setVisible(Resultado.bCertIni);
    mostraMarcaVerificaCertificado(Resultado.selecionado, ImgSelecionadoOk, ImgSelecionadoFalha);
    LblCertificados->setText(Resultado.sCertificados);
    mostraMarcaVerificaCertificado(Resultado.certificados, ImgCertificadosOk, ImgCertificadosFalha);
    LblToken->setVisible(Resultado.token != TMarcaVerificacao::Oculta);
    LblToken->setText(Resultado.sToken);
    mostraMarcaVerificaCertificado(Resultado.token, ImgTokenOk, ImgTokenFalha);
    mostraMarcaVerificaCertificado(Resultado.assinatura, ImgAssinaturaOk, ImgAssinaturaFalha);
    LblErro->setText(Resultado.sErro);
    LblErro->setVisible(!Resultado.sErro.isEmpty());
}
