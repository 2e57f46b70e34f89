// The value prompts and small dialogs: on the screen (the dialogs, shown modally over the active
// window and freed on return), unattended (as cancelled) and from a test's script.
#include "ui/Mensagens.h"

#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/FrmAguarde.h"
#include "ui/FrmData.h"
#include "ui/FrmDataHora.h"
#include "ui/FrmInformePercentual.h"
#include "ui/FrmInformeValor.h"
#include "ui/FrmMsgLetra.h"
#include "ui/FrmPergVec.h"
#include "ui/FrmQtd.h"
#include "ui/FrmSenhaInt.h"
#include "ui/RegrasDeTela.h"

#include <QApplication>
#include <QLabel>
#include <QTextStream>

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoHora = QStringLiteral("HH:mm:ss");
} // namespace

// ---- on the screen ------------------------------------------------------------------------

bool TMensagensTela::InformeValorCancelavel(TDMPrincipal& principal, double dValorSugest, double& dValor)
{
    TFrmInformeValor frm(principal, TRegrasDeTela::JanelaQueChama());
    frm.dValorSugest = dValorSugest;
    frm.exec();
    dValor = frm.dValorInformado;
    return frm.bInformado;
}

bool TMensagensTela::InformePercentualCancelavel(TDMPrincipal& principal, double dValorSugest, double& dPerc)
{
    TFrmInformePercentual frm(principal, TRegrasDeTela::JanelaQueChama());
    frm.dValorSugest = dValorSugest;
    frm.exec();
    dPerc = frm.dValorInformado;
    return frm.bInformado;
}

bool TMensagensTela::InformeData(TDMPrincipal& principal, const QString& sTitulo, QDate& data)
{
    TFrmData frm(principal, sTitulo, TRegrasDeTela::JanelaQueChama());
    frm.DatePick->setDate(data);
    if (frm.exec() != QDialog::Accepted)
        return false;
    data = frm.DatePick->date();
    return true;
}

bool TMensagensTela::InformeDataHora(TDMPrincipal& principal, QDate& data, QTime& hora)
{
    TFrmDataHora frm(principal, TRegrasDeTela::JanelaQueChama());
    frm.DataPick->setDate(data);
    frm.HoraPick->setTime(hora);
    if (frm.exec() != QDialog::Accepted)
        return false;
    data = frm.DataPick->date();
    hora = frm.HoraPick->time();
    return true;
}

bool TMensagensTela::InformeQtd(TDMPrincipal& principal, QString& sQtd)
{
    TFrmQtd frm(principal, TRegrasDeTela::JanelaQueChama());
    if (frm.exec() != QDialog::Accepted)
        return false;
    sQtd = frm.sQtd;
    return true;
}

bool TMensagensTela::MsgLetra(TDMPrincipal& principal, const QString& sTitulo, const QString& sMsg)
{
    TFrmMsgLetra frm(principal, TRegrasDeTela::JanelaQueChama());
    frm.sTitulo = sTitulo;
    frm.sMsg = sMsg;
    return frm.exec() == QDialog::Accepted;
}

bool TMensagensTela::SenhaInt(TDMPrincipal& principal, const TSenhaInt& senha)
{
    TFrmSenhaInt frm(principal, senha, TRegrasDeTela::JanelaQueChama());
    return frm.exec() == QDialog::Accepted;
}

void TMensagensTela::PergVec(TDMPrincipal& principal)
{
    TFrmPergVec frm(principal, TRegrasDeTela::JanelaQueChama());
    frm.exec();
}

void TMensagensTela::Aguarde(const QString& sFazendo)
{
    // Without a parent, so that no window closing under it takes it along; it centres itself
    // on the active window.
    if (!frmAguarde)
        frmAguarde = new TFrmAguarde;
    frmAguarde->lblFazendo->setText(sFazendo.isEmpty() ? QStringLiteral("Aguarde") : sFazendo);
    frmAguarde->show();
    frmAguarde->raise();
    QApplication::processEvents();
}

void TMensagensTela::FimAguarde()
{
    delete frmAguarde;
    frmAguarde = nullptr;
}

TMensagensTela::~TMensagensTela()
{
    FimAguarde();
    FimMsgTEF();
}

// ---- unattended ---------------------------------------------------------------------------

bool TMensagensConsole::InformeValorCancelavel(TDMPrincipal&, double, double& dValor)
{
    dValor = 0;
    return false;
}
bool TMensagensConsole::InformePercentualCancelavel(TDMPrincipal&, double, double& dPerc)
{
    dPerc = 0;
    return false;
}
bool TMensagensConsole::InformeData(TDMPrincipal&, const QString&, QDate&) { return false; }
bool TMensagensConsole::InformeDataHora(TDMPrincipal&, QDate&, QTime&) { return false; }
bool TMensagensConsole::InformeQtd(TDMPrincipal&, QString&) { return false; }
bool TMensagensConsole::MsgLetra(TDMPrincipal&, const QString&, const QString&) { return false; }
bool TMensagensConsole::SenhaInt(TDMPrincipal&, const TSenhaInt&) { return false; }
void TMensagensConsole::PergVec(TDMPrincipal&) {}

void TMensagensConsole::Aguarde(const QString& sFazendo)
{
    QTextStream(stderr) << (sFazendo.isEmpty() ? QStringLiteral("Aguarde") : sFazendo) << Qt::endl;
}

void TMensagensConsole::FimAguarde() {}

// ---- from a script --------------------------------------------------------------------------

// The prompts stay open on a value they refuse, so the next scripted value is typed; a script
// that runs out leaves them with Esc (cancelled).
bool TMensagensRoteiro::InformeValorCancelavel(TDMPrincipal&, double dValorSugest, double& dValor)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("INFORME O VALOR"), TEditValor::Formata(dValorSugest, 2, true)});
    return valorRoteiro(false, dValor);
}

bool TMensagensRoteiro::InformePercentualCancelavel(TDMPrincipal&, double dValorSugest, double& dPerc)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("INFORME O PERCENTUAL"), TEditValor::Formata(dValorSugest, 2, false)});
    return valorRoteiro(true, dPerc);
}

bool TMensagensRoteiro::valorRoteiro(bool bPercentual, double& dValor)
{
    dValor = 0;
    while (!valores.isEmpty()) {
        const double v = valores.takeFirst();
        const QString aviso = TFrmInformeValor::ValidaValor(v, bPercentual);
        if (aviso.isEmpty()) {
            dValor = v;
            return true;
        }
        Informacao(aviso, QStringLiteral("Aviso"));
    }
    return false;
}

bool TMensagensRoteiro::InformeData(TDMPrincipal&, const QString& sTitulo, QDate& data)
{
    ditas.append({TTipoMensagem::Pergunta, sTitulo, data.toString(kFormatoData)});
    const QDateTime r = datas.isEmpty() ? QDateTime() : datas.takeFirst();
    if (!r.isValid())
        return false;
    data = r.date();
    return true;
}

bool TMensagensRoteiro::InformeDataHora(TDMPrincipal&, QDate& data, QTime& hora)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("DATA E HORA"),
                  data.toString(kFormatoData) + QLatin1Char(' ') + hora.toString(kFormatoHora)});
    const QDateTime r = datas.isEmpty() ? QDateTime() : datas.takeFirst();
    if (!r.isValid())
        return false;
    data = r.date();
    hora = r.time();
    return true;
}

bool TMensagensRoteiro::InformeQtd(TDMPrincipal&, QString& sQtd)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("QUANTIDADE"), sQtd});
    // The prompt stays open on a text it refuses, so the next scripted text is typed.
    while (!quantidades.isEmpty()) {
        const QString t = quantidades.takeFirst();
        if (t.isNull())
            return false;
        const QString aviso = TFrmQtd::ValidaQtd(t);
        if (aviso.isEmpty()) {
            sQtd = t;
            return true;
        }
        Informacao(aviso, QStringLiteral("Aviso"));
    }
    return false;
}

bool TMensagensRoteiro::MsgLetra(TDMPrincipal&, const QString& sTitulo, const QString& sMsg)
{
    ditas.append({TTipoMensagem::Pergunta, sTitulo, sMsg});
    return letras.isEmpty() ? false : letras.takeFirst();
}

bool TMensagensRoteiro::SenhaInt(TDMPrincipal&, const TSenhaInt& senha)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("Senha da Zavor"), QStringLiteral("Código: ") + senha.Codigo()});
    while (!senhasInt.isEmpty()) {
        const QString resposta = senhasInt.takeFirst()(senha.Codigo());
        if (resposta.trimmed().isEmpty())
            continue;
        const QString aviso = senha.Confere(resposta);
        if (aviso.isEmpty())
            return true;
        Informacao(aviso, QStringLiteral("Senha da Zavor"));
    }
    return false;
}

void TMensagensRoteiro::PergVec(TDMPrincipal& principal)
{
    ditas.append({TTipoMensagem::Pergunta, QStringLiteral("CONFIGURAÇÕES INICIAIS"),
                  QStringLiteral("Selecione os tipos de veículo com os quais você trabalha")});
    while (!escolhasVec.isEmpty()) {
        const EscolhaVec e = escolhasVec.takeFirst();
        if (TPergVec(principal).Confirma(e.bLeves, e.bPesados, e.bMotos, e.bNenhum) != TPergVec::TFim::Fica)
            return;
    }
}

void TMensagensRoteiro::Aguarde(const QString& sFazendo)
{
    aguarde.append(sFazendo.isEmpty() ? QStringLiteral("Aguarde") : sFazendo);
}

void TMensagensRoteiro::FimAguarde() {}
