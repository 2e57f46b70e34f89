#include "orders/CabecalhoAvulso.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "customers/CadCli.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QRegularExpression>

TCabecalhoAvulso::TCabecalhoAvulso(TDMPrincipal& principal) : m_p(principal) {}

QString TCabecalhoAvulso::Mascara(const QString& sPessoa)
{
    // A CNPJ's first twelve places may hold letters, upper-cased as they are typed.
    return sPessoa.trimmed() == QLatin1String("F") ? QStringLiteral("000.000.000-00;_") : QStringLiteral(">nn.nnn.nnn/nnnn-00;_");
}

QString TCabecalhoAvulso::Guardado(const QString& sTexto)
{
    QString r;
    for (const QChar c : sTexto)
        if (!QStringView(u" ./-_").contains(c))
            r += c;
    return r;
}

bool TCabecalhoAvulso::SaiDocumento(const QString& sPessoa, const QString& sDocumento)
{
    IMensagens& msg = m_p.Mensagens();
    m_p.AbreCfgGer();
    // The settings window keeps "S"/"N"; older data holds "True"/"False".
    const bool valida = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VAL_CPF")));
    const bool informa = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_INF_CPF")));
    const bool fisica = sPessoa.trimmed() == QLatin1String("F");
    const QString t = sDocumento.trimmed();
    if (!valida) {
        if (informa)
            msg.Informacao(QStringList{s("A validação de CNPJ/CPF está desativada."), s("Para ATIVAR essa configuração acesse"),
                                       s("a aba: ADMINISTRAÇÃO>CONFIGURAÇÕES e marque"), s("a opção \"VALIDAR CNPJ/CPF\".")}
                               .join(QLatin1Char('\r')),
                           s("INFORMAÇÃO"));
    } else {
        if (informa)
            msg.Informacao(QStringList{s("A validação de CNPJ/CPF está ativa."), s("Sempre que você sair do campo \"CNPJ/CPF\""),
                                       s("a informação será validada conforme o tipo "), s("de cliente escolhido( fisíco/jurídico). Para"),
                                       s(" DESATIVAR essa configuração acesse a aba: "), s("ADMINISTRAÇÃO>CONFIGURAÇÕES e desmarque a opção"),
                                       s("\"VALIDAR CNPJ/CPF\".")}
                               .join(QLatin1Char('\r')),
                           s("INFORMAÇÃO"));
        static const QRegularExpression incorretosCpf(QStringLiteral("[A-Za-z,\\\\/.]"));
        static const QRegularExpression incorretosCnpj(QStringLiteral("[a-z,\\\\/.]"));
        if (!t.isEmpty() && (fisica ? incorretosCpf : incorretosCnpj).match(t).hasMatch()) {
            msg.Aviso(s("O campo CPF/CNPJ contem caracteres incorretos, para que a validação do CPF/CNPJ funcione é necessário retirar "
                        "esses caracteres( letras, pontos, barras e etc..)."),
                      QStringLiteral("Aviso"));
            return true;
        }
        // A number too short is no number: its check digits are not even looked at.
        if (!t.isEmpty()) {
            if (!fisica && (t.size() < 14 || !TCadCli::ValidaCNPJ(t)))
                msg.Aviso(s("CNPJ digitado não é valido."), QStringLiteral("Aviso"));
            else if (fisica && (t.size() < 11 || !TCadCli::ValidaCPF(t)))
                msg.Aviso(s("CPF digitado não é valido."), QStringLiteral("Aviso"));
        }
    }
    if (t.isEmpty())
        return false;
    const int repetidos =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"), {Texto::LimpaString(t)}).toInt();
    if (repetidos > 0)
        msg.Aviso(fisica ? s("Já existe um cliente cadastrado com esse CPF.") : s("Já existe um cliente cadastrado com esse CNPJ."),
                  QStringLiteral("AVISO"));
    return false;
}

bool TCabecalhoAvulso::MudaPessoa(const QString& sAnterior, const QString& sNova, const QString& sDocumento, bool& bApaga)
{
    bApaga = false;
    if (sNova == sAnterior || sDocumento.trimmed().isEmpty())
        return true;
    if (m_p.Mensagens().Pergunta(s("Ao alterar o tipo do cliente o campo CNPJ/CPF será apagado. Deseja alterar o tipo do cliente?"),
                                 QStringLiteral("Aviso"))) {
        bApaga = true;
        return true;
    }
    return false;
}
