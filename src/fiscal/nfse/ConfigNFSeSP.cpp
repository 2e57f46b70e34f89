#include "fiscal/nfse/ConfigNFSeSP.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QSqlRecord>

namespace {
const char* const kColunasConfigSP[] = {"CM_UF",         "CM_COD_MUN",  "CM_CID",         "CM_SER_IE",   "CM_TIP_RPS",     "CM_TIP_TRIB",
                                "CM_COD_SV",     "CM_ALQ_SV",   "CM_ALQ_PIS",     "CM_ALQ_COFINS", "CM_ALQ_IR",     "CM_ALQ_INSS",
                                "CM_ALQ_CSLL",   "CM_NUM_RPS_ATU", "CM_OPI_SIM_PLES", "CM_DAT_EMI", "CM_DAT_VEN",     "CM_TIP_CERT",
                                "CM_THU_PRT",    "CM_CER_FIC",  "CM_CERT_SEL",    "CM_POR_CNT_TRIB", "CM_FONTE_TRIB"};
} // namespace

TConfigNFSeSP::TConfigNFSeSP(TDMPrincipal& principal, IMensagens* mensagens) : m_p(principal), m_msg(mensagens) {}

IMensagens& TConfigNFSeSP::msg() { return m_msg ? *m_msg : m_p.Mensagens(); }

void TConfigNFSeSP::Abre()
{
    m_cfg.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1"));
    m_bNova = !q.next();
    if (!m_bNova) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_cfg.insert(r.fieldName(i), r.value(i));
        m_senhaCert = Instalacao::Decifra(m_cfg.take(s("CM_SENHA_CERT")).toString());
    } else {
        m_cfg.insert(s("CM_UF"), s("SP"));
        m_cfg.insert(s("CM_COD_MUN"), s("3550308"));
        m_cfg.insert(s("CM_CID"), s("São Paulo"));
        m_cfg.insert(s("CM_NUM_RPS_ATU"), 0);
        for (const char* c : {"CM_ALQ_SV", "CM_ALQ_PIS", "CM_ALQ_COFINS", "CM_ALQ_IR", "CM_ALQ_INSS", "CM_ALQ_CSLL", "CM_POR_CNT_TRIB"})
            m_cfg.insert(QLatin1String(c), 0.0);
        m_senhaCert.clear();
    }
    m_iNumRpsAnt = m_bNova ? 0 : m_cfg.value(s("CM_NUM_RPS_ATU")).toInt();
    m_bAlterada = false;
}

void TConfigNFSeSP::Altera(const QString& c, const QVariant& v)
{
    if (m_cfg.value(c) == v)
        return;
    m_cfg.insert(c, v);
    m_bAlterada = true;
}

void TConfigNFSeSP::DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCert)
{
    Altera(s("CM_THU_PRT"), sThumb.trimmed());
    Altera(s("CM_DAT_EMI"), QDate::fromString(sEmissao.trimmed(), s("dd/MM/yyyy")));
    Altera(s("CM_DAT_VEN"), QDate::fromString(sVencimento.trimmed(), s("dd/MM/yyyy")));
    Altera(s("CM_CER_FIC"), sCert.left(150));
    Altera(s("CM_CERT_SEL"), (sCert + s(" - Vencimento: ") + sVencimento.trimmed()).left(255));
}

void TConfigNFSeSP::DefineSenhaCert(const QString& sSenha)
{
    if (sSenha == m_senhaCert)
        return;
    m_senhaCert = sSenha;
    m_bAlterada = true;
}

bool TConfigNFSeSP::Salva(const QDateTime& agora)
{
    const auto vazio = [&](const char* c) { return Texto(QLatin1String(c)).isEmpty(); };
    const struct {
        const char* coluna;
        const char* texto;
    } obrigatorios[] = {{"CM_CERT_SEL", "Necessário selecionar um certificado digital."}, {"CM_UF", "Necessário selecionar uma UF."}};
    for (const auto& o : obrigatorios)
        if (vazio(o.coluna)) {
            msg().Informacao(QString::fromUtf8(o.texto), kAviso);
            return false;
        }
    // The certificate counts as valid through its last day.
    const QDate dVen = Campo(s("CM_DAT_VEN")).toDate();
    if (dVen.isValid() && agora.date() > dVen
        && !msg().Pergunta(s("Certificado selecionado encontra-se vencido. Continuar mesmo assim?"), kAviso))
        return false;
    const struct {
        const char* coluna;
        const char* texto;
    } demais[] = {{"CM_TIP_CERT", "Selecione o tipo do certificado."},
                  {"CM_OPI_SIM_PLES", "Selecione a OPÇÃO DO SIMPLES."},
                  {"CM_SER_IE", "Informe a série do RPS."},
                  {"CM_TIP_RPS", "Informe o TIPO do RPS."},
                  {"CM_TIP_TRIB", "Selecione o tipo de tributação padrão."},
                  {"CM_COD_SV", "O código do serviço deve ser informado."}};
    for (const auto& o : demais)
        if (vazio(o.coluna)) {
            msg().Informacao(QString::fromUtf8(o.texto), kAviso);
            return false;
        }
    if (Campo(s("CM_NUM_RPS_ATU")).toInt() < m_iNumRpsAnt
        && !msg().Pergunta(s("Você está voltando o número do RPS para um número anterior. Continuar mesmo assim?"), kAviso))
        return false;
    QStringList cols;
    QVariantList v;
    for (const char* c : kColunasConfigSP) {
        cols << QLatin1String(c);
        QVariant x = m_cfg.value(QLatin1String(c));
        if (x.typeId() == QMetaType::QString && x.toString().trimmed().isEmpty())
            x = QVariant();
        v << x;
    }
    cols << s("CM_SENHA_CERT");
    v << (m_senhaCert.isEmpty() ? QVariant() : QVariant(Instalacao::Cifra(m_senhaCert)));
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        CfgNFSe::Grava(db, s("TAB_CFG_NFSE"), s("CM_COD_CFG_NFSE"), cols, v, m_bNova, m_iNumRpsAnt);
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg().Erro(e.Mensagem());
        return false;
    }
    Abre();
    return true;
}

TRpsSP TConfigNFSeSP::AmostraTeste() const
{
    TRpsSP r;
    r.sSerie = Texto(s("CM_SER_IE"));
    r.sNumRPS = s("1");
    r.sTipoRPS = Texto(s("CM_TIP_RPS"));
    r.sStatusRPS = s("N");
    r.sTipoTribRPS = s("T");
    r.sValorSV = s("100");
    for (QString* x : {&r.sValorDedu, &r.sValorPIS, &r.sValorCOFINS, &r.sValorINSS, &r.sValorIR, &r.sValorCSLL, &r.sValorAproxTrib,
                       &r.sPorcTrib})
        *x = s("0");
    r.sFontTrib = s("IBPT");
    r.sCodSV = Texto(s("CM_COD_SV"));
    r.sAlqSV = Texto::ValorParaNFSe(Campo(s("CM_ALQ_SV")).toDouble());
    r.sISSRet = s("false");
    r.sDiscrim = s("Instalacao de software - Quellox");
    r.bConsumidor = false;
    return r;
}

bool TConfigNFSeSP::TestaEnvio(IJanelasNFSeZv& janelas, const EmitenteNFSe::PedeTexto& pede)
{
    if (!EmitenteNFSe::Confere(m_p, pede, EmitenteNFSe::TTexto::Preparacao))
        return false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_INS_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    q.next();
    TFrmNFse_SP cliente(m_p, janelas, m_msg);
    cliente.sCNPJEmpresa = Texto::LimpaString(q.value(0).toString()).trimmed();
    cliente.sIMEmpresa = Texto::LimpaString(q.value(1).toString()).trimmed();
    cliente.bCertA3 = Texto(s("CM_TIP_CERT")) != QLatin1String("A1");
    cliente.sThumbPrint = Texto(s("CM_THU_PRT"));
    cliente.senhaCertificado = m_senhaCert.toUtf8();
    const bool ok = cliente.TesteEnvioLote(AmostraTeste());
    msg().Aviso(ok ? s("Teste de envio de lote de RPS realizado com sucesso!")
                   : s("O Teste de envio de lote de RPS falhou verifique as configurações e tente novamente."),
                kAviso);
    return ok;
}
