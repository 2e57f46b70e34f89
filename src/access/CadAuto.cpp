#include "access/CadAuto.h"

#include "database/ErroBanco.h"
#include "reports/FrmDMImpCadEmpresa.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/NomeFantasia.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// SMTP servers proposed for the providers whose settings differ from "smtp." + domain.
const QString kSmtpYahoo = QStringLiteral("smtp.mail.yahoo.com");
const QString kSmtpUol = QStringLiteral("smtps.uol.com.br");
const QString kSmtpLive = QStringLiteral("smtp.live.com");

constexpr int kTamanhoSenhaMail = 30;

bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    return digitos.match(t).hasMatch();
}

} // namespace

void GravaLinhaUnica(TDMPrincipal& principal, const QString& sTabela, const QString& sChave, int& chave,
                     const TValoresLinha& valores)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    QStringList colunas{sChave}, marcas{QStringLiteral(":CHAVE")}, atribuicoes;
    QVariantMap parametros;
    for (const auto& [coluna, valor] : valores) {
        if (!identificador.match(coluna).hasMatch())
            throw TErroBanco(s("Coluna inválida: ") + coluna);
        const QString marca = QStringLiteral("V%1").arg(parametros.size());
        colunas << coluna;
        marcas << QLatin1Char(':') + marca;
        atribuicoes << coluna + QStringLiteral(" = :") + marca;
        parametros.insert(marca, valor);
    }
    if (!identificador.match(sTabela).hasMatch() || !identificador.match(sChave).hasMatch())
        throw TErroBanco(s("Tabela inválida: ") + sTabela);
    if (chave >= 0) {
        QSqlQuery q(principal.DBAUTO());
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE").arg(sTabela, atribuicoes.join(QStringLiteral(", ")), sChave));
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.bindValue(QStringLiteral(":CHAVE"), chave);
        Executa(q);
        if (q.numRowsAffected() > 0)
            return;
    }
    QString erro;
    const int nova = principal.InsereIncrementa(
        sTabela, sChave,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sTabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        parametros, &erro);
    if (nova < 0)
        throw TErroBanco(erro);
    chave = nova;
}

const QStringList& TCadAuto::Colunas()
{
    static const QStringList colunas = {
        QStringLiteral("CM_RAZ_SOC"), QStringLiteral("CM_FAN_TAS"), QStringLiteral("CM_ESP_CIA"), QStringLiteral("CM_CEP"),
        QStringLiteral("CM_END"), QStringLiteral("CM_NUM_END"), QStringLiteral("CM_CMPL"), QStringLiteral("CM_BAI"),
        QStringLiteral("CM_CID"), QStringLiteral("CM_UF"), QStringLiteral("CM_COD_MUN"), QStringLiteral("CM_COD_PAIS"),
        QStringLiteral("CM_PAIS"), QStringLiteral("CM_CNPJ"), QStringLiteral("CM_IE"), QStringLiteral("CM_INS_MUN"),
        QStringLiteral("CM_CNAE"), QStringLiteral("CM_REG_TRI"), QStringLiteral("CM_TELS"), QStringLiteral("CM_TEL_NFE"),
        QStringLiteral("CM_MAIL"), QStringLiteral("CM_SITE"), QStringLiteral("CM_SMTP"), QStringLiteral("CM_POR_TA"),
        QStringLiteral("CM_USR_MAIL"), QStringLiteral("CM_REQ_AUT"),
    };
    return colunas;
}

namespace {
struct TUF {
    const char* sigla;
    int ibge;
};
const TUF kUFs[] = {{"AC", 12}, {"AL", 27}, {"AM", 13}, {"AP", 16}, {"BA", 29}, {"CE", 23}, {"DF", 53},
                    {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MG", 31}, {"MS", 50}, {"MT", 51}, {"PA", 15},
                    {"PB", 25}, {"PE", 26}, {"PI", 22}, {"PR", 41}, {"RJ", 33}, {"RN", 24}, {"RO", 11},
                    {"RR", 14}, {"RS", 43}, {"SC", 42}, {"SE", 28}, {"SP", 35}, {"TO", 17}};
} // namespace

const QStringList& TCadAuto::UFs()
{
    static const QStringList ufs = [] {
        QStringList r{QString()};
        for (const TUF& u : kUFs)
            r << QString::fromLatin1(u.sigla);
        r << QStringLiteral("EX");
        return r;
    }();
    return ufs;
}

int TCadAuto::CodigoIBGEUF(const QString& uf)
{
    for (const TUF& u : kUFs)
        if (uf == QLatin1String(u.sigla))
            return u.ibge;
    return 0;
}

const QList<TCadAuto::TRegime>& TCadAuto::Regimes()
{
    static const QList<TRegime> regimes = {
        {1, QStringLiteral("Simples Nacional")},
        {2, QStringLiteral("Simples Nacional excesso de sublimite de receita bruta ")},
        {3, QStringLiteral("Regime Normal")},
        {4, QStringLiteral("MEI - Microempreendedor Individual")},
    };
    return regimes;
}

QList<TCadAuto::TPais> TCadAuto::Paises()
{
    QList<TPais> r;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_IBGE, CM_PAIS FROM TAB_CAD_PAIS ORDER BY CM_PAIS"));
    while (q.next())
        r << TPais{q.value(0).toString(), q.value(1).toString()};
    return r;
}

void TCadAuto::Abre()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    m_gravado.clear();
    m_chave = -1;
    if (q.next()) {
        m_chave = q.value(QStringLiteral("CM_COD_AUT")).toInt();
        for (const QString& c : Colunas())
            m_gravado.insert(c, q.value(c).toString());
    } else {
        for (const QString& c : Colunas())
            m_gravado.insert(c, QString());
    }
    m_atual = m_gravado;
}

void TCadAuto::DefineCampo(const QString& coluna, const QString& valor)
{
    if (!m_atual.contains(coluna))
        return;
    QString v = valor;
    if (coluna == QLatin1String("CM_MAIL") || coluna == QLatin1String("CM_SITE"))
        v = v.toLower();
    else if (coluna == QLatin1String("CM_CID") || coluna == QLatin1String("CM_CNPJ"))
        v = v.toUpper(); // a CNPJ's letters are capitals
    else if (coluna == QLatin1String("CM_CEP"))
        v.remove(QLatin1Char('-'));
    else if (coluna == QLatin1String("CM_TEL_NFE") && !v.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        v.clear(); // the mask's brackets and hyphen alone are no phone
    m_atual[coluna] = v;
}

bool TCadAuto::confere()
{
    IMensagens& msg = m_p.Mensagens();
    const QString cnae = Campo(QStringLiteral("CM_CNAE")).trimmed();
    if (!cnae.isEmpty() && cnae.size() < 7) {
        msg.Informacao(QStringLiteral("O CNAE deve ter no minimo 7 caracteres quando preenchido."), s("Informação"));
        return false;
    }
    // The CNPJ goes into fiscal documents and headers: a wrong one is refused here.
    const QString cnpj = Campo(QStringLiteral("CM_CNPJ")).trimmed();
    if (!cnpj.isEmpty() && !Texto::Cnpj(Texto::LimpaString(cnpj))) {
        msg.Aviso(s("CNPJ inválido."), QStringLiteral("Aviso"));
        return false;
    }
    const QString uf = Campo(QStringLiteral("CM_UF"));
    if (!UFs().contains(uf)) {
        msg.Aviso(s("UF inválida."), QStringLiteral("Aviso"));
        return false;
    }
    // Without the municipality picker the IBGE code is typed: seven digits, and inside Brazil the
    // first two are the state's.
    const QString mun = Campo(QStringLiteral("CM_COD_MUN")).trimmed();
    if (!mun.isEmpty() && (mun.size() != 7 || !soDigitos(mun))) {
        msg.Aviso(s("O código do município (IBGE) deve ter 7 dígitos."), QStringLiteral("Aviso"));
        return false;
    }
    if (!mun.isEmpty() && CodigoIBGEUF(uf) != 0 && mun.left(2).toInt() != CodigoIBGEUF(uf)) {
        msg.Aviso(s("O código do município (IBGE) não pertence à UF informada."), QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

bool TCadAuto::Salva()
{
    // The country's name is copied from the country table before every save.
    const QString pais = Campo(QStringLiteral("CM_COD_PAIS")).trimmed();
    if (!pais.isEmpty()) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_PAIS FROM TAB_CAD_PAIS WHERE CM_COD_IBGE = :COD"));
        q.bindValue(QStringLiteral(":COD"), pais);
        m_atual[QStringLiteral("CM_PAIS")] = q.exec() && q.next() ? q.value(0).toString() : QString();
    }
    if (!confere())
        return false;

    TValoresLinha valores;
    for (const QString& c : Colunas()) {
        const QString v = Campo(c);
        if (c == QLatin1String("CM_REG_TRI"))
            valores << qMakePair(c, v.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt()));
        else
            valores << qMakePair(c, v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v));
    }
    try {
        GravaLinhaUnica(m_p, QStringLiteral("TAB_CAD_AUT"), QStringLiteral("CM_COD_AUT"), m_chave, valores);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    const QString munAntes = m_gravado.value(QStringLiteral("CM_COD_MUN")).trimmed();
    m_gravado = m_atual;
    m_p.AbreAut();
    // The NFS-e settings follow the company's municipality (schema script 2395); the user is told.
    const QString mun = Campo(QStringLiteral("CM_COD_MUN")).trimmed();
    if (!munAntes.isEmpty() && !mun.isEmpty() && mun != munAntes)
        m_p.Mensagens().Aviso(s("O município da empresa passou a ser %1/%2: as configurações da NFS-e passam a usar esse município.")
                                  .arg(Campo(QStringLiteral("CM_CID")).trimmed(), Campo(QStringLiteral("CM_UF")).trimmed()),
                              QStringLiteral("Aviso"));
    return true;
}

QString TCadAuto::TextoFantasia() const
{
    const QString fantasia = m_gravado.value(QStringLiteral("CM_FAN_TAS"));
    return NomeFantasia::DaEmpresa(fantasia).isEmpty() ? m_p.sNomeEXE : fantasia;
}

bool TCadAuto::PadroesEmail()
{
    const QString mail = Campo(QStringLiteral("CM_MAIL")).trimmed();
    if (mail.isEmpty())
        return false;
    bool salvou = false;
    const int arroba = mail.indexOf(QLatin1Char('@'));
    if (arroba >= 0) {
        if (Campo(QStringLiteral("CM_SMTP")).trimmed().isEmpty())
            DefineCampo(QStringLiteral("CM_SMTP"), QStringLiteral("smtp.") + mail.mid(arroba + 1));
        const QString provedor = mail.mid(arroba, 6);
        QString porta = QStringLiteral("25");
        if (provedor == QLatin1String("@yahoo")) {
            DefineCampo(QStringLiteral("CM_SMTP"), kSmtpYahoo);
            porta = QStringLiteral("587");
        } else if (provedor == QLatin1String("@gmail") || provedor == QLatin1String("@bol.c") || provedor == QLatin1String("@ig.co")) {
            porta = QStringLiteral("465");
        } else if (provedor == QLatin1String("@uol.c")) {
            DefineCampo(QStringLiteral("CM_SMTP"), kSmtpUol);
        } else if (provedor == QLatin1String("@hotma")) {
            DefineCampo(QStringLiteral("CM_SMTP"), kSmtpLive);
            DefineCampo(QStringLiteral("CM_REQ_AUT"), QStringLiteral("S"));
        }
        DefineCampo(QStringLiteral("CM_POR_TA"), porta);
        salvou = Salva();
    }
    if (Campo(QStringLiteral("CM_USR_MAIL")).trimmed().isEmpty())
        DefineCampo(QStringLiteral("CM_USR_MAIL"), mail);
    return salvou;
}

bool TCadAuto::GravaUsaCab(const QString& sUsa)
{
    try {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET CM_USA_CAB = :USA"));
        q.bindValue(QStringLiteral(":USA"), sUsa);
        Executa(q);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_p.AbreCfgGer();
    return true;
}

bool TCadAuto::GravaSenhaMail(const QString& senha)
{
    if (senha.size() > kTamanhoSenhaMail)
        return false;
    try {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_SEN_MAIL = :SENHA"));
        q.bindValue(QStringLiteral(":SENHA"), senha.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Instalacao::Cifra(senha)));
        Executa(q);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return true;
}

QString TCadAuto::SenhaMail()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_SEN_MAIL FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (!q.next())
        return {};
    const QString guardada = q.value(0).toString();
    const QString senha = Instalacao::Decifra(guardada);
    // A value that "opens" to itself was never encrypted: it is encrypted now.
    if (!guardada.isEmpty() && senha == guardada && senha.size() <= kTamanhoSenhaMail)
        GravaSenhaMail(senha);
    return senha;
}

QString TCadAuto::GeraFichaPDF()
{
    if (Modificado() && !Salva())
        return {};
    const QString arquivo = Texto::GeraNomeArqPDF(QStringLiteral("FICHA_")) + QStringLiteral(".PDF");
    TFrmDMImpCadEmpresa ficha(m_p);
    if (!ficha.GerarPDF(arquivo)) {
        m_p.RegistraLOGERRO(QStringLiteral("CADASTRO DA EMPRESA"), ficha.Erro());
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
        return {};
    }
    return arquivo;
}

QString TCadAuto::TextoEnvioZavor(const QString& sNomeExe)
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(QStringLiteral("Deseja enviar os dados do cadastro da sua empresa para Zavor?"), QStringLiteral("Pergunta")))
        return {};
    if (Campo(QStringLiteral("CM_RAZ_SOC")).trimmed().isEmpty()) {
        msg.Aviso(s("Preencha a Razão social da oficina no cadastro antes de enviar o Cadastro"), QStringLiteral("Aviso"));
        return {};
    }
    QString login;
    {
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("SELECT FIRST 1 CM_LOGIN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
        if (q.next())
            login = TDMPrincipal::DesKripto(q.value(0).toString());
    }
    const QString cr = QStringLiteral("\r");
    const struct {
        const char* rotulo;
        QString valor;
    } pares[] = {
        {"Razão / Fantasia :", Campo(QStringLiteral("CM_RAZ_SOC"))},
        {"Fantasia :", Campo(QStringLiteral("CM_FAN_TAS"))},
        {"Email :", Campo(QStringLiteral("CM_MAIL"))},
        {"Especialização :", Campo(QStringLiteral("CM_ESP_CIA"))},
        {"Endereço :", Campo(QStringLiteral("CM_END")) + QLatin1Char(',') + Campo(QStringLiteral("CM_NUM_END"))},
        {"Bairro :", Campo(QStringLiteral("CM_BAI"))},
        {"Cidade :", Campo(QStringLiteral("CM_CID"))},
        {"Estado :", Campo(QStringLiteral("CM_UF"))},
        {"CEP :", Campo(QStringLiteral("CM_CEP"))},
        {"CNPJ :", Campo(QStringLiteral("CM_CNPJ"))},
        {"Insc Est. :", Campo(QStringLiteral("CM_IE"))},
        {"Telefones :", Campo(QStringLiteral("CM_TELS"))},
        {"Site :", Campo(QStringLiteral("CM_SITE"))},
    };
    QStringList linhas{QStringLiteral("Sistema:") + sNomeExe};
    for (const auto& p : pares)
        linhas << s(p.rotulo) + cr << cr + p.valor;
    linhas << QStringLiteral("Login :") + cr << login;
    return linhas.join(QStringLiteral("\r\n"));
}
