#include "orders/SmsOs.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"

#include <QCursor>
#include <QMenu>
#include <QSqlQuery>

namespace {
constexpr int kTelaSmsOs = 115; // "Enviar SMS para o cliente"
}

void TSmsOs::LeCelulares(int iCodCli, TCelular& cel1, TCelular& cel2)
{
    cel1 = {s("Cel 1: não cadastrado"), false, {}};
    cel2 = {s("Cel 2: não cadastrado"), false, {}};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_TC1_CLI, CM_TC2_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    if (!q.next())
        return;
    const QString n1 = q.value(0).toString(), n2 = q.value(1).toString();
    if (n1.trimmed().size() >= 9)
        cel1 = {n1, true, TDMPrincipal::LimpaString(n1).remove(QLatin1Char(' '))};
    if (n2.trimmed().size() >= 9)
        cel2 = {n2, true, TDMPrincipal::LimpaString(n2).remove(QLatin1Char(' '))};
}

QString TSmsOs::TipoDoDocumento(int iCodOS)
{
    const QString tipo = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_TIP FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS})
                             .toString()
                             .trimmed();
    return tipo == QLatin1String("OS") ? QStringLiteral("ESP") : QStringLiteral("ESPO");
}

int TSmsOs::AvisoAnterior(int iCodOS, const QString& sTipo)
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_ENV_SMS FROM TAB_ENV_SMS WHERE CM_COD_OS = ? AND "
                                                    "CM_TIP_SMS = ? ORDER BY CM_COD_ENV_SMS DESC"),
                                     {iCodOS, sTipo});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

std::function<QAction*(QMenu&)>& TSmsOs::Escolha()
{
    static std::function<QAction*(QMenu&)> f = [](QMenu& menu) { return menu.exec(QCursor::pos()); };
    return f;
}

bool TSmsOs::Autoriza() { return m_p.TemAutorizacao(kTelaSmsOs); }

int TSmsOs::abre(QWidget* pai, int iCodSms, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo)
{
    Janelas::Propriedades props{{"iCodSms", iCodSms}, {"iCodOS", iCodOS}, {"sTipoSMS", sTipo}};
    if (iCodSms < 0) {
        props.append({"iCodCli", iCodCli});
        props.append({"sCelular", sNumero});
    }
    return Janelas::AbreModal(QStringLiteral("TFrmEnvSms"), m_p, pai, props);
}

int TSmsOs::EnviaCelular(QWidget* pai, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo, bool bCel2)
{
    // A budget's earlier notice is of its own kind ("ESPO"), and told as the budget's.
    const bool bOrcamento = sTipo == QLatin1String("ESPO");
    if (AvisoAnterior(iCodOS, bOrcamento ? sTipo : QStringLiteral("ESP")) > 0)
        m_p.Mensagens().Aviso(
            !bOrcamento ? s("NOTA: Você já enviou uma SMS de VEÍCULO PRONTO para esse cliente referente a essa OS.")
            : bCel2     ? s("NOTA: Você já enviou uma SMS de ORÇAMENTO PRONTO para esse cliente referente a essa OS.")
                        : s("NOTA: Você já enviou uma SMS de ORÇAMENTO PRONTO para esse cliente referente a esse ORÇAMENTO."),
            kAviso);
    return abre(pai, -1, iCodOS, iCodCli, sNumero, sTipo);
}

int TSmsOs::EnviaAvulsa(QWidget* pai, int iCodOS)
{
    if (AvisoAnterior(iCodOS, QStringLiteral("AVU")) > 0)
        m_p.Mensagens().Aviso(TipoDoDocumento(iCodOS) == QLatin1String("ESPO")
                                  ? s("NOTA: Você já enviou uma SMS AVULSA para esse cliente referente a esse ORÇAMENTO.")
                                  : s("NOTA: Você já enviou uma SMS AVULSA para esse cliente referente a essa OS."),
                              kAviso);
    return abre(pai, -1, iCodOS, -1, QString(), QStringLiteral("AVU"));
}

int TSmsOs::EnviaCelularLista(QWidget* pai, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo, bool bCel2)
{
    // the earlier notice is looked for as "ESP" also for budgets, stored as "ESPO"
    const int anterior = AvisoAnterior(iCodOS, QStringLiteral("ESP"));
    if (anterior > 0) {
        const QString texto = bCel2 ? s("Você já enviou  uma SMS VEÍCULO PRONTO para esse cliente referente a essa OS.\rEnviar "
                                        "novamente? (Responda SIM)\rNova SMS? (Responda NÃO)")
                                    : s("Você já enviou  uma SMS de VEÍCULO PRONTO para esse cliente referente a essa OS.\rEnviar "
                                        "novamente? (Responda SIM)\rNova SMS? (Responda NÃO)");
        if (m_p.Mensagens().Pergunta(texto, kAviso))
            return abre(pai, anterior, iCodOS, iCodCli, QString(), QStringLiteral("ESP"));
    }
    return abre(pai, -1, iCodOS, iCodCli, sNumero, sTipo);
}

int TSmsOs::EnviaAvulsaLista(QWidget* pai, int iCodOS)
{
    const int anterior = AvisoAnterior(iCodOS, QStringLiteral("AVU"));
    if (anterior > 0
        && m_p.Mensagens().Pergunta(s("Você já enviou  uma SMS AVULSA para esse cliente referente a essa OS.\rEnviar novamente? "
                                      "(Responda SIM)\rNova SMS? (Responda NÃO)"),
                                    kAviso))
        return abre(pai, anterior, iCodOS, -1, QString(), QStringLiteral("AVU"));
    return abre(pai, -1, iCodOS, -1, QString(), QStringLiteral("AVU"));
}

void TSmsOs::MostraMenu(QWidget* pai, int iCodOS, int iCodCli, bool bLista, const QString& sTipoLista, bool bAutoriza)
{
    try {
        if (bAutoriza && !Autoriza())
            return;
        if (iCodCli < 0)
            iCodCli = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS})
                          .toInt();
        TCelular c1, c2;
        LeCelulares(iCodCli, c1, c2);
        QString tipo1, tipo2;
        if (bLista) {
            tipo1 = sTipoLista == QLatin1String("OS") ? QStringLiteral("ESP") : QStringLiteral("ESPO");
            tipo2 = sTipoLista == QLatin1String("OS") ? QStringLiteral("ESP")
                    : sTipoLista == QLatin1String("OC") ? QStringLiteral("ESPO")
                                                         : QString();
        } else {
            tipo1 = tipo2 = TipoDoDocumento(iCodOS);
        }
        QMenu menu(pai);
        menu.setObjectName(QStringLiteral("PopSMS"));
        QMenu* envia = menu.addMenu(s("Enviar SMS"));
        QAction* a1 = envia->addAction(c1.sTexto);
        a1->setObjectName(QStringLiteral("Cel1"));
        a1->setEnabled(c1.bAtivo);
        QAction* a2 = envia->addAction(c2.sTexto);
        a2->setObjectName(QStringLiteral("Cel2"));
        a2->setEnabled(c2.bAtivo);
        envia->addSeparator();
        QAction* av = envia->addAction(s("SMS Avulsa"));
        av->setObjectName(QStringLiteral("SMSAvulsa"));
        menu.addSeparator();
        QAction* cfg = menu.addAction(s("Configurações da Conta"));
        cfg->setObjectName(QStringLiteral("ConfigConta"));
        QAction* escolha = Escolha()(menu);
        if (escolha == a1)
            bLista ? EnviaCelularLista(pai, iCodOS, iCodCli, c1.sNumero, tipo1, false)
                   : EnviaCelular(pai, iCodOS, iCodCli, c1.sNumero, tipo1);
        else if (escolha == a2)
            bLista ? EnviaCelularLista(pai, iCodOS, iCodCli, c2.sNumero, tipo2, true)
                   : EnviaCelular(pai, iCodOS, iCodCli, c2.sNumero, tipo2, true);
        else if (escolha == av)
            bLista ? EnviaAvulsaLista(pai, iCodOS) : EnviaAvulsa(pai, iCodOS);
        else if (escolha == cfg)
            Janelas::AbreModal(QStringLiteral("TFrmCfgSms"), m_p, pai);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
}
