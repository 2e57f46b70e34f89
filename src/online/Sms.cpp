#include "online/Sms.h"

#include "context/DMPrincipal.h"
#include "context/LinkSMS.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kSmsSemCreditos =
    s("Sem créditos para enviar SMS. Adquira créditos para enviar SMS clicando em comprar créditos.");
const QString kSmsSemConta = s("Necessário configurar a conta de envio de SMS.");
const QString kSmsNenhuma = s("Nenhuma SMS selecionada.");

QString smsTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QList<QPair<QString, QString>> smsLogin(const LinkSMS::TContaSMS& c)
{
    return {{QStringLiteral("usuario"), c.sUsuario}, {QStringLiteral("senha"), c.sSenha}};
}

} // namespace

// ---- code tables ------------------------------------------------------------------------------

QString Sms::LegendaTipo(const QString& sTipo)
{
    if (sTipo == QLatin1String("ESP"))
        return s("Veículo pronto");
    if (sTipo == QLatin1String("ESPO"))
        return s("Orçamento pronto");
    if (sTipo == QLatin1String("REV"))
        return s("Lembrete de revisão");
    if (sTipo == QLatin1String("AVU"))
        return s("Avulso");
    return {};
}

QString Sms::LegendaStatus(const QString& sStatus)
{
    static const QList<QPair<const char*, const char*>> t = {{"CD", "Cadastrada"}, {"AG", "Agendada"}, {"EC", "Encaminhada"},
                                                             {"EV", "Enviada"},    {"FA", "Falha"},    {"CA", "Cancelada"}};
    for (const auto& [c, l] : t)
        if (sStatus == QLatin1String(c))
            return s(l);
    return {};
}

QString Sms::TextoRetornoEnvio(const QString& sResposta)
{
    static const QList<QPair<const char*, const char*>> t = {
        {"-2", "Formato de número de celular inválido."},
        {"-3", "Necessário informar um texto para envio."},
        {"-4", "O número de celular está incorreto ou não é suportado pelo sistema."},
        {"-5", "Sistema de envio indisponível tente novamente mais tarde."},
        {"-7", "Sem créditos suficientes para realizar o envio."},
        {"-8", "Usuário ou senha inválidos."},
        {"-9", "Data ou hora de agendamento inválidos."}};
    const QString r = sResposta.trimmed();
    for (const auto& [c, texto] : t)
        if (r == QLatin1String(c))
            return s(texto);
    return {};
}

bool Sms::RegraStatus(const QString& sResposta, const QString& sStatusAtual, QString& sStatus, QString& sMotivo)
{
    struct TRegra {
        const char* contem;
        const char* status; // null: the row's own status
        const char* motivo;
    };
    static const TRegra regras[] = {
        {"Entregue", "EV", "A mensagem foi entregue ao destinatário."},
        {"Não entregue", "FA", "A mensagem não pôde ser entregue."},
        {"Enviada", "EV", "A mensagem foi enviada, mas não foi possível saber se chegou ao destinatário."},
        {"Não enviada", "FA", "A mensagem não pode ser enviada."},
        {"Número inválido", "FA", "Destinatário é inválido, inexistente ou não há cobertura."},
        {"Texto inválido", "FA", "A mensagem está em formato incorreto."},
        {"Pendente", "EC", "A mensagem está na fila aguardando o envio."},
        {"Aguardando envio", "EC", "A mensagem está pronta para ser enviada."},
        {"/", "AG", nullptr},
        {"-8", "FA", "Usuário ou senha inválidos."},
        {"-9", "FA", "Formato de número de pedido inválido"},
        {"-10", nullptr, "Mensagem inexistente ou com data de histórico expirada."},
    };
    bool achou = false;
    for (const TRegra& r : regras) {
        if (!sResposta.contains(s(r.contem)))
            continue;
        achou = true;
        if (r.status)
            sStatus = QString::fromLatin1(r.status);
        else
            sStatus = sStatusAtual == QLatin1String("AG") ? QStringLiteral("CA") : sStatusAtual;
        sMotivo = r.motivo ? s(r.motivo) : s("Agendada para:") + sResposta.left(16);
    }
    return achou;
}

QString Sms::TextoCancelamento(const QString& sResposta)
{
    QString texto;
    if (sResposta.contains(QLatin1String("-1")))
        texto = s("Formato de número de pedido inválido. Verifique se o número de pedido consultado contém apenas números.");
    if (sResposta.contains(QLatin1String("-2")))
        texto = s("Envio não encontrado. O envio já está em andamento, concluído ou não existe. Não é possível cancelar um "
                  "envio em andamento.");
    if (sResposta.contains(QLatin1String("-8")))
        texto = s("Usuário ou senha inválidos.");
    if (sResposta.contains(QLatin1String("OK")))
        texto = s("Agendamento cancelado com sucesso.");
    return texto;
}

// ---- account ------------------------------------------------------------------------------------

void TCfgSms::Abre()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CFG_SMS, CM_USER, CM_PSWD FROM TAB_CFG_SMS "
                                                             "ORDER BY CM_COD_CFG_SMS"));
    if (q.next()) {
        m_iCod = q.value(0).toInt();
        sUsuario = smsTexto(q.value(1));
        bTemSenha = !smsTexto(q.value(2)).isEmpty();
        return;
    }
    m_iCod = m_p.InsereIncrementa(QStringLiteral("TAB_CFG_SMS"), QStringLiteral("CM_COD_CFG_SMS"),
                                  QStringLiteral("INSERT INTO TAB_CFG_SMS (CM_COD_CFG_SMS) VALUES (:CHAVE)"), {});
}

bool TCfgSms::Salva()
{
    if (m_iCod <= 0)
        Abre();
    if (m_iCod <= 0)
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_SMS SET CM_USER = ? WHERE CM_COD_CFG_SMS = ?"),
                  {sUsuario.trimmed().left(50), m_iCod});
    if (!sSenha.isEmpty()) {
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_SMS SET CM_PSWD = ? WHERE CM_COD_CFG_SMS = ?"),
                      {Instalacao::Cifra(sSenha.left(50)), m_iCod});
        bTemSenha = true;
    }
    uow.Confirma();
    sSenha.fill(QLatin1Char('\0'));
    sSenha.clear();
    return true;
}

QString TCfgSms::VerificaConta()
{
    Salva();
    const QString r = LinkSMS::ConsultaCreditosSMS(m_p);
    if (r.isEmpty())
        m_p.Mensagens().Aviso(s("Não foi possível verificar sua conta/créditos. Verifique os campos usuário e senha e tente "
                                "novamente."),
                              kAviso);
    return r;
}

// ---- templates ----------------------------------------------------------------------------------

QList<TCadPdrSMS::TPadrao> TCadPdrSMS::Lista()
{
    QList<TPadrao> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_PDR_SMS, CM_TIP_PDR, CM_TXT_PDR FROM TAB_PDR_SMS "
                                                             "ORDER BY CM_COD_PDR_SMS"));
    while (q.next())
        r.append({q.value(0).toInt(), smsTexto(q.value(1)), smsTexto(q.value(2))});
    return r;
}

bool TCadPdrSMS::InsereMarcador(const QString& sTipo, QString& sTexto, const QString& sMarcador)
{
    if (sMarcador == QLatin1String("[ITEMREVISAO]") && sTipo != QLatin1String("REV")) {
        m_p.Mensagens().Aviso(s("Item da revisão deve ser utilizado apenas no padrão de SMS: Lembrete Revisão"), kAviso);
        return false;
    }
    sTexto += sMarcador;
    return true;
}

QString TCadPdrSMS::Salva(int iCodigo, const QString& sTipo, const QString& sTexto)
{
    QString t = sTexto;
    if (sTipo != QLatin1String("REV"))
        t.remove(QStringLiteral("[ITEMREVISAO]"));
    if (t.size() > 160)
        m_p.Mensagens().Aviso(s("São permitidos apenas 160 caracteres. O excesso será descartado."), kAviso);
    t = t.left(160);
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PDR_SMS SET CM_TXT_PDR = ? WHERE CM_COD_PDR_SMS = ?"), {t, iCodigo});
    return t;
}

// ---- one message --------------------------------------------------------------------------------

bool TEnvSms::le(int iCod)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_STA_TUS, CM_MOT_IVO, CM_NUM_CEL, CM_MSG, CM_NUM_PED, CM_TIP_SMS, "
                                               "CM_HOR_AGE, CM_LOG_SIST, CM_DAT_CAD, CM_DAT_AGE, CM_COD_CLI, CM_COD_OS, CM_COD_USR "
                                               "FROM TAB_ENV_SMS WHERE CM_COD_ENV_SMS = ?"),
                                {iCod});
    if (!q.next())
        return false;
    linha.sStatus = smsTexto(q.value(0));
    linha.sMotivo = smsTexto(q.value(1));
    linha.sNumCel = smsTexto(q.value(2));
    linha.sMsg = smsTexto(q.value(3));
    linha.sNumPed = smsTexto(q.value(4));
    linha.sTipo = smsTexto(q.value(5));
    linha.sHorAge = smsTexto(q.value(6));
    linha.sLogin = smsTexto(q.value(7));
    linha.dCad = q.value(8).toDate();
    linha.dAge = q.value(9).toDate();
    linha.iCodCli = q.value(10).isNull() ? -1 : q.value(10).toInt();
    linha.iCodOS = q.value(11).isNull() ? -1 : q.value(11).toInt();
    linha.iCodUsr = q.value(12).isNull() ? -1 : q.value(12).toInt();
    iCodSms = iCod;
    bSalva = true;
    return true;
}

QString TEnvSms::MontaMsg(const QString& sTipo)
{
    QString msg = smsTexto(Sql::Primeiro(m_p.DBAUTO(),
                                         QStringLiteral("SELECT FIRST 1 CM_TXT_PDR FROM TAB_PDR_SMS WHERE CM_TIP_PDR = ? "
                                                        "ORDER BY CM_COD_PDR_SMS"),
                                         {sTipo}));
    QString nome, veiculo, placa;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_NOM_CLI, CM_VEC, CM_PLC_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    if (q.next()) {
        nome = smsTexto(q.value(0)).trimmed();
        veiculo = smsTexto(q.value(1));
        placa = smsTexto(q.value(2));
    }
    // the first name; a name of one word is that word
    const qsizetype b = nome.indexOf(QLatin1Char(' '));
    const QString primeiro = b < 0 ? nome : nome.left(b);
    QSqlQuery a = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_FAN_TAS, CM_TELS FROM TAB_CAD_AUT"));
    QString fantasia, telefones;
    if (a.next()) {
        fantasia = smsTexto(a.value(0));
        telefones = smsTexto(a.value(1)).trimmed();
    }
    QString telefone = telefones;
    if (const qsizetype barra = telefones.indexOf(QLatin1Char('/')); barra >= 0)
        telefone = telefones.left(barra);
    else if (const qsizetype branco = telefones.indexOf(QLatin1Char(' ')); branco >= 0)
        telefone = telefones.left(branco);
    msg.replace(QStringLiteral("[CLIENTE]"), primeiro);
    msg.replace(QStringLiteral("[VEICULO]"), veiculo);
    msg.replace(QStringLiteral("[PLACA]"), placa);
    msg.replace(QStringLiteral("[ITEMREVISAO]"), sItemRev);
    msg.replace(QStringLiteral("[FANTASIA]"), fantasia);
    msg.replace(QStringLiteral("[TELEFONE]"), telefone);
    return msg;
}

bool TEnvSms::Abre()
{
    IMensagens& msg = m_p.Mensagens();
    LinkSMS::TContaSMS conta;
    if (!LinkSMS::LeContaSMS(m_p, conta)) {
        msg.Aviso(kSmsSemConta, kAviso);
        return false;
    }
    sCreditos = LinkSMS::ConsultaCreditosSMS(m_p);
    if (sCreditos.isEmpty()) {
        msg.Aviso(s("Não foi possível verificar sua conta/créditos. Verifique os campos usuário e senha nas configurações e "
                    "tente novamente."),
                  kAviso);
        return false;
    }
    bool ok = false;
    iCreditos = sCreditos.trimmed().toInt(&ok);
    if (!ok) {
        msg.Aviso(s("Não foi possível verificar sua conta/créditos. Verifique os campos usuário e senha e tente novamente."),
                  kAviso);
        return false;
    }
    if (iCreditos <= 0) {
        msg.Aviso(kSmsSemCreditos, kAviso);
        return false;
    }
    if (iCodSms > 0 && le(iCodSms))
        return true;
    linha = TLinha();
    linha.dCad = m_p.DataServidor();
    linha.sNumCel = sCelular;
    linha.sStatus = QStringLiteral("CD");
    linha.sTipo = sTipoSMS;
    linha.iCodOS = iCodOS;
    linha.iCodCli = iCodCli;
    linha.sMsg = MontaMsg(sTipoSMS);
    bSalva = false;
    iCodSms = -1;
    if (!Salva())
        return true; // the window stays on the unsaved row; the send buttons save it
    if (!le(iCodSms)) {
        msg.Aviso(s("Falha ao criar nova SMS. Tente novmente."), kAviso);
        return false;
    }
    return true;
}

bool TEnvSms::Salva()
{
    IMensagens& msg = m_p.Mensagens();
    if (linha.sNumCel.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário preencher o campo CELULAR."), kAviso);
        return false;
    }
    if (linha.sMsg.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário preencher o campo MENSAGEM."), kAviso);
        return false;
    }
    const QVariantMap v{{QStringLiteral("STA"), linha.sStatus},
                        {QStringLiteral("MOT"), linha.sMotivo.left(100)},
                        {QStringLiteral("CEL"), linha.sNumCel.left(20)},
                        {QStringLiteral("CLI"), linha.iCodCli},
                        {QStringLiteral("MSG"), linha.sMsg.left(500)},
                        {QStringLiteral("CAD"), linha.dCad.isValid() ? QVariant(linha.dCad) : QVariant(QMetaType(QMetaType::QDate))},
                        {QStringLiteral("AGE"), linha.dAge.isValid() ? QVariant(linha.dAge) : QVariant(QMetaType(QMetaType::QDate))},
                        {QStringLiteral("HOR"), linha.sHorAge.left(5)},
                        {QStringLiteral("USR"), linha.iCodUsr},
                        {QStringLiteral("LOG"), linha.sLogin.left(50)},
                        {QStringLiteral("PED"), linha.sNumPed.left(20)},
                        {QStringLiteral("OS"), linha.iCodOS},
                        {QStringLiteral("TIP"), linha.sTipo.left(5)}};
    if (!bSalva) {
        const int chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_ENV_SMS"), QStringLiteral("CM_COD_ENV_SMS"),
            QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_STA_TUS, CM_MOT_IVO, CM_NUM_CEL, CM_COD_CLI, CM_MSG, "
                           "CM_DAT_CAD, CM_DAT_AGE, CM_HOR_AGE, CM_COD_USR, CM_LOG_SIST, CM_NUM_PED, CM_COD_OS, CM_TIP_SMS) "
                           "VALUES (:CHAVE, :STA, :MOT, :CEL, :CLI, :MSG, :CAD, :AGE, :HOR, :USR, :LOG, :PED, :OS, :TIP)"),
            v);
        if (chave <= 0) {
            msg.Aviso(s("Não foi possível cadastrar o envio. Tente Novamente."), kAviso);
            return false;
        }
        iCodSms = chave;
        bSalva = true;
        return true;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_ENV_SMS SET CM_STA_TUS = :STA, CM_MOT_IVO = :MOT, CM_NUM_CEL = :CEL, CM_COD_CLI = :CLI, "
                             "CM_MSG = :MSG, CM_DAT_CAD = :CAD, CM_DAT_AGE = :AGE, CM_HOR_AGE = :HOR, CM_COD_USR = :USR, "
                             "CM_LOG_SIST = :LOG, CM_NUM_PED = :PED, CM_COD_OS = :OS, CM_TIP_SMS = :TIP "
                             "WHERE CM_COD_ENV_SMS = :COD"));
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    q.bindValue(QStringLiteral(":COD"), iCodSms);
    if (!q.exec()) {
        msg.Erro(q.lastError().text(), QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

QString TEnvSms::Contador(const QString& sTexto, bool* bExcede)
{
    if (bExcede)
        *bExcede = sTexto.size() > 160;
    return QString::number(sTexto.size()) + QStringLiteral("/160");
}

// Steps the two send commands share: the row saved, the balance, the account, the question of a
// message already sent. False stops the command.
bool TEnvSms::preparaEnvio(LinkSMS::TContaSMS& conta, bool bLimite)
{
    if (!Salva())
        return false;
    if (iCreditos < 1)
        m_p.Mensagens().Aviso(kSmsSemCreditos, kAviso);
    if (bLimite && linha.sMsg.size() >= 160) {
        m_p.Mensagens().Aviso(s("A mensagem a ser enviada contem mais de 160 caracteres."), kAviso);
        return false;
    }
    if (!LinkSMS::LeContaSMS(m_p, conta)) {
        m_p.Mensagens().Aviso(kSmsSemConta, kAviso);
        return false;
    }
    return linha.sStatus != QLatin1String("EV")
           || m_p.Mensagens().Pergunta(s("Essá SMS já foi enviada. Deseja envia-la novamente?"), kPergunta);
}

bool TEnvSms::EnviarAgora()
{
    LinkSMS::TContaSMS conta;
    if (!preparaEnvio(conta, true))
        return false;
    const QString sMsgSMS = QStringLiteral("Enviando SMS...");
    QList<QPair<QString, QString>> q{{QStringLiteral("para"), Texto::LimpaVazio(linha.sNumCel)},
                                     {QStringLiteral("texto"),
                                      LinkSMS::TrataTextoSMS(Texto::RemoveAcento(linha.sMsg.left(159)), true)}};
    q += smsLogin(conta);
    const QString r = LinkSMS::ComunicaSistemaSMS(m_p, sMsgSMS, QStringLiteral("/api/enviasms/"), q);
    return trataResposta(r, QStringLiteral("EC"),
                         s(" encaminhada. Você pode consultar o status dessa SMS na aba: ADMINISTRAÇÃO > CTRL. SMS."));
}

bool TEnvSms::Agendar()
{
    LinkSMS::TContaSMS conta;
    if (!preparaEnvio(conta, false))
        return false;
    const QString sMsgSMS = QStringLiteral("Agendando envio...");
    // the number loses its blanks here too: the provider refuses a number with a blank in it
    QList<QPair<QString, QString>> q{{QStringLiteral("para"), Texto::LimpaVazio(linha.sNumCel)},
                                     {QStringLiteral("texto"), LinkSMS::TrataTextoSMS(linha.sMsg, true)}};
    q += smsLogin(conta);
    q += {QStringLiteral("hora"), linha.sHorAge};
    q += {QStringLiteral("data"), linha.dAge.isValid() ? linha.dAge.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
    const QString r = LinkSMS::ComunicaSistemaSMS(m_p, sMsgSMS, QStringLiteral("/api/enviasms/"), q);
    return trataResposta(r, QStringLiteral("AG"),
                         s(" agendada com sucesso. Você pode consultar o status ou cancelar o envio dessa SMS na aba: "
                           "ADMINISTRAÇÃO > CTRL. SMS."));
}

bool TEnvSms::trataResposta(const QString& sResposta, const QString& sStatusOk, const QString& sTextoOk)
{
    QString pedido, motivo;
    if (sResposta.contains(QLatin1String("OK"))) {
        pedido = QString(sResposta).remove(QStringLiteral("OK ")).trimmed();
        m_p.Mensagens().Aviso(s("Mensagem[pedido nº:") + pedido + QLatin1Char(']') + sTextoOk, kAviso);
        motivo = s("SMS Enviado(consultar)");
    } else {
        motivo = Sms::TextoRetornoEnvio(sResposta);
        if (!motivo.isEmpty())
            m_p.Mensagens().Aviso(motivo, kAviso);
    }
    if (pedido.isEmpty()) {
        linha.sStatus = QStringLiteral("FA");
    } else {
        linha.sStatus = sStatusOk;
        linha.sLogin = m_p.sLogado;
        linha.iCodUsr = m_p.iCodLogado;
        linha.sNumPed = pedido.left(20);
    }
    linha.sMotivo = motivo;
    Salva();
    return !pedido.isEmpty();
}

// ---- the control list ---------------------------------------------------------------------------

void TCtrEnvSMS::PeriodoDoMes(int iMes, int iAno, QDate& de, QDate& ate)
{
    de = QDate(iAno, iMes, 1);
    ate = de.addMonths(1).addDays(-1);
}

QStringList TCtrEnvSMS::Logins()
{
    QStringList r{QStringLiteral("TODOS")};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT DISTINCT CM_LOG_SIST FROM TAB_ENV_SMS WHERE CM_LOG_SIST "
                                                             "IS NOT NULL ORDER BY CM_LOG_SIST"));
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            r << q.value(0).toString();
    return r;
}

void TCtrEnvSMS::Filtra()
{
    iTotal = iTotAge = iTotEnc = iTotEnv = iTotCanc = iTotFalha = 0;
    QString cond = QStringLiteral(" WHERE CM_STA_TUS <> 'CD'");
    QVariantList v;
    if (!filtro.sLogin.isEmpty() && filtro.sLogin != QLatin1String("TODOS")) {
        cond += QStringLiteral(" AND CM_LOG_SIST = ?");
        v << filtro.sLogin;
    }
    if (!filtro.sCelular.trimmed().isEmpty()) {
        cond += QStringLiteral(" AND CM_NUM_CEL CONTAINING ?");
        v << filtro.sCelular.trimmed();
    }
    if (!filtro.sNumPed.trimmed().isEmpty()) {
        cond += QStringLiteral(" AND CM_NUM_PED STARTING WITH ?");
        v << filtro.sNumPed.trimmed();
    }
    if (filtro.iCodCli != -1) {
        cond += QStringLiteral(" AND CM_COD_CLI = ?");
        v << filtro.iCodCli;
    }
    if (!filtro.bIgnorarPeriodo) {
        cond += filtro.bPorAgendamento ? QStringLiteral(" AND CM_DAT_AGE BETWEEN ? AND ?")
                                       : QStringLiteral(" AND CM_DAT_CAD BETWEEN ? AND ?");
        v << filtro.de << filtro.ate;
    }
    QString lista = cond;
    QVariantList vl = v;
    if (!filtro.sStatus.isEmpty()) {
        lista += QStringLiteral(" AND CM_STA_TUS = ?");
        vl << filtro.sStatus;
    }
    linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ENV_SMS, CM_DAT_CAD, CM_DAT_AGE, CM_HOR_AGE, CM_NUM_CEL, CM_NUM_PED, "
                                               "CM_STA_TUS, CM_MOT_IVO, CM_LOG_SIST, CM_TIP_SMS, CM_MSG, CM_COD_OS, CM_COD_CLI "
                                               "FROM TAB_ENV_SMS")
                                    + lista + QStringLiteral(" ORDER BY CM_COD_ENV_SMS"),
                                vl);
    while (q.next()) {
        TLinha l;
        l.iCodigo = q.value(0).toInt();
        l.dCad = q.value(1).toDate();
        l.dAge = q.value(2).toDate();
        l.sHorAge = smsTexto(q.value(3));
        l.sNumCel = smsTexto(q.value(4));
        l.sNumPed = smsTexto(q.value(5));
        l.sStatus = smsTexto(q.value(6));
        l.sMotivo = smsTexto(q.value(7));
        l.sLogin = smsTexto(q.value(8));
        l.sTipo = smsTexto(q.value(9));
        l.sMsg = smsTexto(q.value(10));
        l.iCodOS = q.value(11).isNull() ? -1 : q.value(11).toInt();
        l.iCodCli = q.value(12).isNull() ? -1 : q.value(12).toInt();
        linhas << l;
    }
    QSqlQuery t = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS, COUNT(*) FROM TAB_ENV_SMS") + cond
                                                  + QStringLiteral(" GROUP BY CM_STA_TUS"),
                                v);
    while (t.next()) {
        const QString st = t.value(0).toString();
        const int n = t.value(1).toInt();
        int* alvo = st == QLatin1String("AG")   ? &iTotAge
                    : st == QLatin1String("EC") ? &iTotEnc
                    : st == QLatin1String("EV") ? &iTotEnv
                    : st == QLatin1String("CA") ? &iTotCanc
                    : st == QLatin1String("FA") ? &iTotFalha
                                                : nullptr;
        if (alvo) {
            *alvo = n;
            iTotal += n;
        }
    }
}

bool TCtrEnvSMS::gravaStatus(const TLinha& l, const QString& sStatus, const QString& sMotivo)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("UPDATE TAB_ENV_SMS SET CM_STA_TUS = ?, CM_MOT_IVO = ? WHERE CM_COD_ENV_SMS = ? "
                                               "AND CM_STA_TUS = ?"),
                                {sStatus, sMotivo.left(100), l.iCodigo, l.sStatus});
    return q.numRowsAffected() == 1;
}

void TCtrEnvSMS::ConsultarSituacao(int iLinha)
{
    if (iLinha < 0 || iLinha >= linhas.size()) {
        m_p.Mensagens().Aviso(kSmsNenhuma, kAviso);
        return;
    }
    LinkSMS::TContaSMS conta;
    const bool temConta = LinkSMS::LeContaSMS(m_p, conta);
    TLinha& l = linhas[iLinha];
    const bool consultavel = l.sStatus == QLatin1String("AG") || l.sStatus == QLatin1String("EC") || l.sStatus == QLatin1String("CD");
    if (!consultavel || l.sNumPed.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Você só pode consultar mensagens agendadas, encaminhadas e com número de pedido preenchido."),
                              kAviso);
        return;
    }
    if (!temConta)
        return;
    const QString sMsgSMS = QStringLiteral("Consultando...");
    const QString r = LinkSMS::ComunicaSistemaSMS(m_p, sMsgSMS, QStringLiteral("/api/ConsultaEnvio/"),
                                             {{QStringLiteral("nr_pedido"), l.sNumPed.trimmed()},
                                              {QStringLiteral("usuario"), conta.sUsuario},
                                              {QStringLiteral("senha"), conta.sSenha}});
    QString st, motivo;
    if (!Sms::RegraStatus(r, l.sStatus, st, motivo))
        return;
    // a scheduled row leaves "AG" only for "EV" or "CA" here
    if (l.sStatus == QLatin1String("AG") && st != QLatin1String("EV") && st != QLatin1String("CA"))
        st = l.sStatus;
    if (gravaStatus(l, st, motivo)) {
        l.sStatus = st;
        l.sMotivo = motivo;
    }
}

void TCtrEnvSMS::AtualizarSituacao()
{
    if (LinkSMS::ConsultaCreditosSMS(m_p).isEmpty()) {
        m_p.Mensagens().Aviso(s("Não foi possível acessar sua conta. Verifique os campos usuário e senha nas configurações e "
                                "tente novamente."),
                              kAviso);
        return;
    }
    LinkSMS::TContaSMS conta;
    LinkSMS::LeContaSMS(m_p, conta);
    int falhas = 0;
    for (const TLinha& l : std::as_const(linhas)) {
        const bool consultavel = l.sStatus == QLatin1String("AG") || l.sStatus == QLatin1String("EC") || l.sStatus == QLatin1String("CD");
        if (!consultavel || l.sNumPed.trimmed().isEmpty())
            continue;
        try {
            const QString sMsgSMS = QStringLiteral("Consultando...");
            const QString r = LinkSMS::ComunicaSistemaSMS(m_p, sMsgSMS, QStringLiteral("/api/ConsultaEnvio/"),
                                                     {{QStringLiteral("nr_pedido"), l.sNumPed.trimmed()},
                                                      {QStringLiteral("usuario"), conta.sUsuario},
                                                      {QStringLiteral("senha"), conta.sSenha}});
            QString st, motivo;
            if (Sms::RegraStatus(r, l.sStatus, st, motivo))
                gravaStatus(l, st, motivo);
        } catch (const std::exception&) {
            ++falhas;
        }
    }
    if (falhas == 0)
        m_p.Mensagens().Aviso(s("Atualização de situação concluída."), kAviso);
    else
        m_p.Mensagens().Aviso(s("Atualização de situação concluída.\rPorém Não foi possível consultar:") + QString::number(falhas)
                                  + s(" sms´s"),
                              kAviso);
    Filtra();
}

void TCtrEnvSMS::CancelarAgendamento(int iLinha)
{
    if (iLinha < 0 || iLinha >= linhas.size()) {
        m_p.Mensagens().Aviso(kSmsNenhuma, kAviso);
        return;
    }
    TLinha l = linhas[iLinha];
    LinkSMS::TContaSMS conta;
    const bool temConta = LinkSMS::LeContaSMS(m_p, conta);
    if (l.sStatus != QLatin1String("AG")) {
        m_p.Mensagens().Aviso(s("Só é possível cancelar o agendamento para SMS´s agendadas."), kAviso);
        Filtra();
        return;
    }
    if (!temConta) {
        m_p.Mensagens().Aviso(s("Não foi possível cancelar o agendamento. Tente novamente."), kAviso);
        Filtra();
        return;
    }
    const QString sMsgSMS = QStringLiteral("Cancelando agendamento...");
    const QString r = LinkSMS::ComunicaSistemaSMS(m_p, sMsgSMS, QStringLiteral("/api/cancelaenvio/"), {{QStringLiteral("usuario"), conta.sUsuario},
                                                                                   {QStringLiteral("senha"), conta.sSenha},
                                                                                   {QStringLiteral("nr_pedido"), l.sNumPed.trimmed()}});
    QString texto = Sms::TextoCancelamento(r);
    if (texto.isEmpty())
        texto = s("Não foi possível cancelar o agendamento. Tente novamente.");
    m_p.Mensagens().Aviso(texto, kAviso);
    if (r.contains(QLatin1String("OK")))
        gravaStatus(l, QStringLiteral("CA"), texto);
    Filtra();
}

int TCtrEnvSMS::CopiaParaReenvio(int iLinha)
{
    if (!m_p.TemAutorizacao(Sms::kTelaSMS))
        return -1;
    if (iLinha < 0 || iLinha >= linhas.size()) {
        m_p.Mensagens().Aviso(kSmsNenhuma, kAviso);
        return -1;
    }
    const TLinha& l = linhas[iLinha];
    return m_p.InsereIncrementa(QStringLiteral("TAB_ENV_SMS"), QStringLiteral("CM_COD_ENV_SMS"),
                                QStringLiteral("INSERT INTO TAB_ENV_SMS (CM_COD_ENV_SMS, CM_DAT_CAD, CM_STA_TUS, CM_NUM_CEL, "
                                               "CM_TIP_SMS, CM_COD_OS, CM_COD_CLI, CM_MSG) VALUES (:CHAVE, :CAD, 'CD', :CEL, :TIP, "
                                               ":OS, :CLI, :MSG)"),
                                {{QStringLiteral("CAD"), QDate::currentDate()},
                                 {QStringLiteral("CEL"), l.sNumCel},
                                 {QStringLiteral("TIP"), l.sTipo},
                                 {QStringLiteral("OS"), l.iCodOS},
                                 {QStringLiteral("CLI"), l.iCodCli},
                                 {QStringLiteral("MSG"), l.sMsg}});
}
