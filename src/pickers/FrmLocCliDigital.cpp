#include "pickers/FrmLocCliDigital.h"

#include "pickers/LocCli.h"
#include "platform/LeitorDigital.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

REGISTRA_JANELA(TFrmLocCliDigital);

TFrmLocCliDigital::TFrmLocCliDigital(TDMPrincipal& principal, QWidget* parent, ILeitorDigital* leitorDigital)
    : QDialog(parent), leitor(leitorDigital ? leitorDigital : TLocCli::LeitorDoPC(principal)), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLocCliDigital"));
    setWindowTitle(QStringLiteral("Localizar Cliente pela Digital"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    LblTexto = cria<QLabel>(this, "LblTexto");
    LblTexto->setText(QStringLiteral("Solitice ao cliente/representante do cliente que coloque o dedo na leitora"));
    LblTexto->setWordWrap(true);
    ImgDigital = cria<QLabel>(this, "ImgDigital");
    ImgDigital->setAlignment(Qt::AlignCenter);
    ImgDigital->setMinimumSize(160, 200);
    ImgDigital->setFrameShape(QFrame::Box);
    lay->addWidget(LblTexto);
    lay->addWidget(ImgDigital, 1);
    auto* rodape = new QFormLayout;
    LblInstrucao = cria<QLabel>(this, "LblInstrucao");
    LblInstrucao->setText(QStringLiteral("Aguarde..."));
    LblSituacao = cria<QLabel>(this, "LblSituacao");
    LblSituacao->setText(QStringLiteral("Detectando leitora..."));
    rodape->addRow(QStringLiteral("Instrução:"), LblInstrucao);
    rodape->addRow(QStringLiteral("Situação da leitora:"), LblSituacao);
    lay->addLayout(rodape);
}

TFrmLocCliDigital::~TFrmLocCliDigital()
{
    paraLeitor();
}

void TFrmLocCliDigital::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_capturando)
        return;
    QPointer<TFrmLocCliDigital> eu(this);
    m_capturando = leitor && leitor->IniciaCaptura([eu](const QByteArray& amostra) {
        if (eu)
            eu->LeitorSampleComplete(amostra);
    });
    if (!m_capturando) {
        // Nothing would ever be read: rather than wait on "Detectando leitora...", say so.
        m_p.Mensagens().Aviso(QStringLiteral("Leitora biométrica não encontrada."), QStringLiteral("Aviso"));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    LblInstrucao->setText(QStringLiteral("Pode pressionar o dedo na leitora"));
    LblSituacao->setText(QStringLiteral("Leitora detectada"));
}

QVariant TFrmLocCliDigital::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmLocCliDigital::done(int r)
{
    paraLeitor();
    QDialog::done(r);
}

void TFrmLocCliDigital::paraLeitor()
{
    if (m_capturando && leitor)
        leitor->ParaCaptura();
    m_capturando = false;
}

void TFrmLocCliDigital::LeitorSampleComplete(const QByteArray& amostra)
{
    // The reader gives no picture of the finger; the frame shows that one was read.
    ImgDigital->setText(QStringLiteral("Digital lida"));
    if (amostra.isEmpty()) {
        m_p.Mensagens().Informacao(QStringLiteral("Problemas ao comunicar com leitora"), m_p.sNomeEXE);
        return;
    }
    TLocCli loc(m_p);
    try {
        const std::optional<int> iCodCli = loc.BuscaDigital(*leitor, amostra);
        if (!iCodCli)
            return; // the search said so; the next finger may match
        m_escolha = loc.SelecionaDigital(*iCodCli);
    } catch (const std::exception&) {
        // A failed look-up leaves the window waiting for another finger.
        return;
    }
    accept();
}
