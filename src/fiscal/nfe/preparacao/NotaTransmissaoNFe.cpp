#include "fiscal/nfe/preparacao/NotaTransmissaoNFe.h"

#include "core/Utf8.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLayout>
#include <QPushButton>
#include <QTimer>

TNotaTransmissaoNFe::TNotaTransmissaoNFe(TDMPrincipal& principal, QWidget* janela) : m_principal(principal), m_janela(janela) {}

TNotaTransmissaoNFe::~TNotaTransmissaoNFe() = default;

bool TNotaTransmissaoNFe::Mostra(const QString& sTexto, int iMs, bool bCancelavel)
{
    if (!m_nota) {
        m_nota = std::make_unique<TFrmMsgNFE>(m_principal, m_janela);
        auto* cancelar = new QPushButton(s("Cancelar"), m_nota.get());
        cancelar->setObjectName(s("BtnCancelar"));
        m_nota->layout()->addWidget(cancelar);
        QObject::connect(cancelar, &QPushButton::clicked, m_nota.get(), [this] {
            m_bCancelada = true;
            if (m_espera)
                m_espera->quit();
        });
    }
    m_bCancelada = false;
    m_nota->findChild<QPushButton*>(s("BtnCancelar"))->setVisible(bCancelavel);
    m_nota->SetMensagem(sTexto);
    m_nota->show();
    if (iMs <= 0 && !bCancelavel) {
        // A note that holds nobody only tells: the note itself is laid out and painted, and the
        // rest of the screen waits for the work to go on (a receipt is being made).
        QCoreApplication::sendPostedEvents(m_nota.get());
        m_nota->repaint();
        return true;
    }
    m_nota->repaint();
    QCoreApplication::processEvents();
    if (iMs <= 0)
        return true;
    if (!m_bCancelada) {
        // The wait keeps the window alive; "Cancelar" ends it early.
        QEventLoop espera;
        m_espera = &espera;
        QTimer::singleShot(iMs, &espera, &QEventLoop::quit);
        espera.exec();
        m_espera = nullptr;
    }
    return !m_bCancelada;
}

void TNotaTransmissaoNFe::Fecha()
{
    if (m_nota)
        m_nota->hide();
    QCoreApplication::processEvents();
}
