#include "access/FrmNovoID.h"

#include "access/FrmLogin.h"
#include "access/NovoID.h"
#include "database/ErroBanco.h"
#include "platform/LeitorDigital.h"
#include "context/DMPrincipal.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmNovoID::TFrmNovoID(TDMPrincipal& principal, ILeitorDigital* leitor, QWidget* parent)
    : QDialog(parent), m_p(principal), m_leitor(leitor)
{
    setObjectName(QStringLiteral("FrmNovoID"));
    setWindowTitle(QStringLiteral("Identifique-se"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* lay = new QVBoxLayout(this);
    CriaCamposLogin(this, lay, EdtLogin, EdtSenha, BtnOk, QStringLiteral("&OK"), BtnCancelar);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    resize(320, 140);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmNovoID::BtnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoID::BtnCancelarClick);
}

TFrmNovoID::~TFrmNovoID()
{
    if (m_leitor)
        m_leitor->ParaCaptura();
}

IMensagens::TPedidoID TFrmNovoID::pedido() const
{
    IMensagens::TPedidoID p;
    p.iCodTel = iCodTel;
    p.bDescOS = bDescOS;
    p.bDescvnd = bDescvnd;
    p.dPerc = dPerc;
    return p;
}

void TFrmNovoID::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    try {
        if (TNovoID(m_p, pedido(), m_leitor).FechaDeImediato()) {
            QTimer::singleShot(0, this, &QDialog::accept);
            return;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (m_leitor && m_leitor->Conectada()) {
        QPointer<TFrmNovoID> eu(this);
        m_leitor->IniciaCaptura([eu](const QByteArray& amostra) {
            if (eu)
                eu->leuDigital(amostra);
        });
    }
    EdtLogin->setFocus();
}

void TFrmNovoID::done(int r)
{
    if (m_leitor)
        m_leitor->ParaCaptura();
    QDialog::done(r);
}

void TFrmNovoID::mostra(const QString& aviso)
{
    if (aviso.isEmpty()) {
        accept();
        return;
    }
    m_p.Mensagens().Aviso(aviso, QStringLiteral("Aviso"));
}

void TFrmNovoID::BtnOkClick()
{
    QString aviso;
    try {
        aviso = TNovoID(m_p, pedido(), m_leitor).Confere(EdtLogin->text(), EdtSenha->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    mostra(aviso);
    if (isVisible())
        (EdtLogin->text().trimmed().isEmpty() ? EdtLogin : EdtSenha)->setFocus();
}

void TFrmNovoID::leuDigital(const QByteArray& amostra)
{
    try {
        mostra(TNovoID(m_p, pedido(), m_leitor).ConfereDigital(amostra));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmNovoID::BtnCancelarClick()
{
    reject();
}
