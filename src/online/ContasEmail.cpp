#include "online/ContasEmail.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {

const QString kContasNenhuma = s("Nenhuma conta de e-mail selecionada.");

QString contasTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

void contasLe(QSqlQuery& q, TRegistroContaEmail& r)
{
    r.sMail = contasTexto(q.value(0));
    r.sUsuario = contasTexto(q.value(1));
    r.sSmtp = contasTexto(q.value(2));
    r.sPorta = contasTexto(q.value(3));
    r.bReqAut = contasTexto(q.value(4)).trimmed() == QLatin1String("S");
    r.bSenhaGuardada = !contasTexto(q.value(5)).isEmpty();
    r.dUltTst = q.value(6).toDate();
    r.sSenha.clear();
}

const QString kContasColunas = QStringLiteral("CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD, CM_ULT_TST");

} // namespace

TContasEmail::TContasEmail(TDMPrincipal& principal) : m_p(principal) {}

QList<TContasEmail::TLinha> TContasEmail::Lista()
{
    QList<TLinha> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT -1 AS CODCTA, CAST('EMAIL PADRAO' AS VARCHAR(50)) AS NOME, CM_MAIL AS MAIL, "
                                               "CM_ULT_TST AS TESTE FROM TAB_MAIL_PDR UNION ALL SELECT CM_COD_CTA_EMAIL, "
                                               "CM_NOME_CTA, CM_MAIL, CM_ULT_TST FROM TAB_CTAS_EMAIL"));
    while (q.next())
        r << TLinha{q.value(0).toInt(), contasTexto(q.value(1)), contasTexto(q.value(2)), q.value(3).toDate()};
    return r;
}

TRegistroContaEmail TContasEmail::AbrePadrao()
{
    TRegistroContaEmail r;
    r.iCodCta = kContaEmailPadrao;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 ") + kContasColunas
                                                  + QStringLiteral(" FROM TAB_MAIL_PDR ORDER BY CM_COD_PDR"));
    if (q.next())
        contasLe(q, r);
    return r;
}

TRegistroContaEmail TContasEmail::AbreConta(int iCodCta)
{
    TRegistroContaEmail r;
    r.iCodCta = 0;
    if (iCodCta <= 0)
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT ") + kContasColunas
                                                  + QStringLiteral(", CM_NOME_CTA FROM TAB_CTAS_EMAIL WHERE CM_COD_CTA_EMAIL = ?"),
                                {iCodCta});
    if (q.next()) {
        contasLe(q, r);
        r.sNome = contasTexto(q.value(7));
        r.iCodCta = iCodCta;
    }
    return r;
}

bool TContasEmail::Salva(TRegistroContaEmail& r, TCampo& campo)
{
    IMensagens& msg = m_p.Mensagens();
    campo = TCampo::Nenhum;
    auto para = [&](const QString& aviso, TCampo c, const QString& titulo = kPergunta) {
        msg.Aviso(aviso, titulo);
        campo = c;
        return false;
    };
    const bool padrao = r.iCodCta == kContaEmailPadrao;
    if (!padrao && r.sNome.trimmed().isEmpty())
        return para(s("A descrição da conta deve ser informada."), TCampo::Nome);
    if (r.sMail.trimmed().isEmpty())
        return para(s("O e-mail deve ser informado."), TCampo::Mail);
    if (r.sUsuario.trimmed().isEmpty())
        return para(s("O usuário deve ser informado."), TCampo::Usuario);
    if (r.sSmtp.trimmed().isEmpty())
        return para(s("O servidor SMTP deve ser informado."), TCampo::Smtp);
    if (r.sPorta.trimmed().isEmpty())
        return para(s("O campo porta deve ser informado."), TCampo::Porta);
    bool numero = false;
    const int porta = r.sPorta.trimmed().toInt(&numero);
    if (!numero || porta <= 0 || porta > 65535)
        return para(s("Informar apenas números para o campo porta."), TCampo::Porta, kAviso);
    if (r.sSenha.isEmpty() && !r.bSenhaGuardada)
        return para(s("A senha do e-mail deve ser informada."), TCampo::Senha);

    r.sNome = r.sNome.trimmed().toLower();
    r.sMail = r.sMail.trimmed().toLower();
    r.sUsuario = r.sUsuario.trimmed().toLower();
    r.sSmtp = r.sSmtp.trimmed().toLower();
    r.sPorta = QString::number(porta);
    QVariantMap v{{QStringLiteral("MAIL"), r.sMail},
                  {QStringLiteral("USR"), r.sUsuario},
                  {QStringLiteral("SMTP"), r.sSmtp},
                  {QStringLiteral("PORTA"), r.sPorta},
                  {QStringLiteral("AUT"), r.bReqAut ? QStringLiteral("S") : QStringLiteral("N")},
                  {QStringLiteral("TST"), r.dUltTst.isValid() ? QVariant(r.dUltTst) : QVariant(QMetaType(QMetaType::QDate))}};
    const QString senha = r.sSenha.isEmpty() ? QString() : Instalacao::Cifra(r.sSenha);
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (padrao) {
            const QVariant cod = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_PDR FROM TAB_MAIL_PDR ORDER BY CM_COD_PDR"));
            if (cod.isValid()) {
                Sql::Consulta(m_p.DBAUTO(),
                              QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_MAIL = ?, CM_USR_MAIL = ?, CM_SMTP = ?, CM_POR_TA = ?, "
                                             "CM_REQ_AUT = ?, CM_ULT_TST = ? WHERE CM_COD_PDR = ?"),
                              {v[QStringLiteral("MAIL")], v[QStringLiteral("USR")], v[QStringLiteral("SMTP")], v[QStringLiteral("PORTA")],
                               v[QStringLiteral("AUT")], v[QStringLiteral("TST")], cod});
                if (!senha.isEmpty())
                    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_PASS_WRD = ? WHERE CM_COD_PDR = ?"),
                                  {senha, cod});
            } else {
                v.insert(QStringLiteral("PASS"), senha);
                if (m_p.InsereIncrementa(QStringLiteral("TAB_MAIL_PDR"), QStringLiteral("CM_COD_PDR"),
                                         QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, "
                                                        "CM_POR_TA, CM_REQ_AUT, CM_ULT_TST, CM_PASS_WRD) VALUES (:CHAVE, :MAIL, "
                                                        ":USR, :SMTP, :PORTA, :AUT, :TST, :PASS)"),
                                         v)
                    <= 0)
                    return false;
            }
        } else if (r.iCodCta > 0) {
            if (Sql::Consulta(m_p.DBAUTO(),
                              QStringLiteral("UPDATE TAB_CTAS_EMAIL SET CM_NOME_CTA = ?, CM_MAIL = ?, CM_USR_MAIL = ?, CM_SMTP = ?, "
                                             "CM_POR_TA = ?, CM_REQ_AUT = ?, CM_ULT_TST = ? WHERE CM_COD_CTA_EMAIL = ?"),
                              {r.sNome, v[QStringLiteral("MAIL")], v[QStringLiteral("USR")], v[QStringLiteral("SMTP")],
                               v[QStringLiteral("PORTA")], v[QStringLiteral("AUT")], v[QStringLiteral("TST")], r.iCodCta})
                    .numRowsAffected()
                != 1)
                throw TErroBanco(s("Essa conta de e-mail não existe mais: foi excluída em outra estação."));
            if (!senha.isEmpty())
                Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTAS_EMAIL SET CM_PASS_WRD = ? WHERE CM_COD_CTA_EMAIL = ?"),
                              {senha, r.iCodCta});
        } else {
            v.insert(QStringLiteral("NOME"), r.sNome);
            v.insert(QStringLiteral("PASS"), senha);
            const int cod = m_p.InsereIncrementa(
                QStringLiteral("TAB_CTAS_EMAIL"), QStringLiteral("CM_COD_CTA_EMAIL"),
                QStringLiteral("INSERT INTO TAB_CTAS_EMAIL (CM_COD_CTA_EMAIL, CM_NOME_CTA, CM_MAIL, CM_USR_MAIL, CM_SMTP, "
                               "CM_POR_TA, CM_REQ_AUT, CM_ULT_TST, CM_PASS_WRD) VALUES (:CHAVE, :NOME, :MAIL, :USR, :SMTP, "
                               ":PORTA, :AUT, :TST, :PASS)"),
                v);
            if (cod <= 0) {
                msg.Aviso(s("Não foi possível salvar a conta de e-mail. Tente novamente."), kAviso);
                return false;
            }
            TUnitOfWork::ChaveNova(m_p.DBAUTO(), r.iCodCta, cod);
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Aviso(s("Não foi possível salvar a conta de e-mail. Tente novamente.\r\r") + e.Mensagem(), kAviso);
        return false;
    }
    if (!senha.isEmpty()) {
        r.bSenhaGuardada = true;
        r.sSenha.clear();
    }
    return true;
}

bool TContasEmail::testa(const TRegistroContaEmail& r)
{
    TEmail& email = TEmail::De(m_p);
    TContaSmtp conta;
    const bool existe = r.iCodCta == kContaEmailPadrao ? email.LeContaPadrao(conta) : email.LeContaNomeada(r.iCodCta, conta);
    if (!existe) {
        m_p.Mensagens().Aviso(kContasNenhuma, kAviso);
        return false;
    }
    QStringList log;
    if (!email.TestaConfigEmail(conta.sMail, QStringLiteral("TESTE DE E-MAIL"), QString(), conta.sMail, conta.sSenha,
                                conta.sUsuario, conta.sSmtp, conta.iPorta, conta.bAutentica, log)) {
        m_p.Mensagens().Aviso(email.sRetornoSMTP, kAviso);
        return false;
    }
    m_p.Mensagens().Informacao(s("Teste do e-mail realizado com sucesso."), kInformacao);
    if (r.iCodCta == kContaEmailPadrao)
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_ULT_TST = ?"), {QDate::currentDate()});
    else
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CTAS_EMAIL SET CM_ULT_TST = ? WHERE CM_COD_CTA_EMAIL = ?"),
                      {QDate::currentDate(), r.iCodCta});
    return true;
}

bool TContasEmail::Testa(TRegistroContaEmail& r, TCampo& campo)
{
    if (!Salva(r, campo))
        return false;
    const bool ok = testa(r);
    if (ok)
        r.dUltTst = QDate::currentDate();
    return ok;
}

bool TContasEmail::Exclui(int iCodCta)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodCta == 0) {
        msg.Aviso(kContasNenhuma, kAviso);
        return false;
    }
    if (iCodCta == kContaEmailPadrao) {
        msg.Aviso(s("A conta de e-mail padrão NÃO pode ser excluída."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Ao excluir essa conta de email, qualquer padrão de e-mail que esteja utilizando essa conta será "
                        "configurado para utilizar o e-mail padrão.\nDeseja excluir essa conta de e-mail?"),
                      kPergunta))
        return false;
    // The standard texts move to the default account in the same step, so none keeps a code
    // without its account.
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (m_p.TemTabela(QStringLiteral("TAB_PDR_EMAIL")))
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_COD_CTA_EMAIL = -1 WHERE CM_COD_CTA_EMAIL = ?"),
                          {iCodCta});
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CTAS_EMAIL WHERE CM_COD_CTA_EMAIL = ?"), {iCodCta});
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg.Aviso(s("Não foi possível excluir a conta de e-mail.\r\r") + e.Mensagem(), kAviso);
        return false;
    }
    msg.Informacao(s("A conta de e-mail foi excluída com sucesso."), kInformacao);
    return true;
}

bool TContasEmail::TestaDaLista(int iCodCta)
{
    if (iCodCta == 0) {
        m_p.Mensagens().Aviso(kContasNenhuma, kAviso);
        return false;
    }
    TRegistroContaEmail r;
    r.iCodCta = iCodCta;
    return testa(r);
}
