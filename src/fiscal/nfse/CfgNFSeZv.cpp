#include "fiscal/nfse/CfgNFSeZv.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {

const QString kLogoNFSe = QStringLiteral("LOGONFSE.bmp");

// The columns the window writes, the key and the secrets apart.
const char* const kColunasCfgNFSeZv[] = {
    "CM_UF",          "CM_COD_MUN",     "CM_CID",       "CM_CNPJ",        "CM_IM",         "CM_NUM_RPS_ATU", "CM_SER_IE",
    "CM_TIP_RPS",     "CM_NAT_OPE",     "CM_DAT_EMI",   "CM_DAT_VEN",     "CM_TIP_CERT",   "CM_THU_PRT",     "CM_CER_FIC",
    "CM_CERT_SEL",    "CM_REG_ESP",     "CM_REG_TRIB",  "CM_OPC_SIMPLES", "CM_INC_ENT_CULT", "CM_ITEM_LIST_SV", "CM_CNAE",
    "CM_DISCR_SV",    "CM_ISS_RET",     "CM_ALQ_PIS",   "CM_ALQ_COFINS",  "CM_ALQ_INSS",   "CM_ALQ_IR",      "CM_ALQ_CSLL",
    "CM_ALQ_ISS",     "CM_COD_TRIB",    "CM_AMB_ENT",   "CM_USUARIO",     "CM_NUM_SERIE",  "CM_EXIG_ISS",    "CM_URL_CONS",
    "CM_ZERA_VAL_ISS", "CM_TIP_DES_SV", "CM_TRIB_UTA_CAO", "CM_POR_CNT_TRIB", "CM_FONTE_TRIB",
};

QVariant textoOuNuloCfgNFSeZv(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

TCfgNFSeZv::TCfgNFSeZv(TDMPrincipal& principal) : m_p(principal) {}

void TCfgNFSeZv::le()
{
    m_cfg = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CFG_NFSE_ZV ORDER BY CM_COD_CFG_ZV"));
    m_inserindo = m_cfg.isEmpty();
    m_modificado = false;
    if (m_inserindo) {
        m_cfg = {
            {s("CM_NUM_RPS_ATU"), 0},     {s("CM_ALQ_PIS"), 0},         {s("CM_ALQ_COFINS"), 0},   {s("CM_ALQ_INSS"), 0},
            {s("CM_ALQ_IR"), 0},          {s("CM_ALQ_CSLL"), 0},        {s("CM_ALQ_ISS"), 0},      {s("CM_POR_CNT_TRIB"), 0},
            {s("CM_AMB_ENT"), s("T")},    {s("CM_REG_ESP"), s("2")},    {s("CM_OPC_SIMPLES"), s("2")},
            {s("CM_INC_ENT_CULT"), s("2")}, {s("CM_EXIG_ISS"), s("0")}, {s("CM_ZERA_VAL_ISS"), s("N")},
            {s("CM_TIP_DES_SV"), s("I")},
        };
        m_senha.clear();
        m_frase.clear();
        m_senhaCert.clear();
        m_rpsAnterior = 0;
    } else {
        m_senha = Instalacao::Decifra(m_cfg.take(s("CM_SENHA")).toString());
        m_frase = Instalacao::Decifra(m_cfg.take(s("CM_FRASE")).toString());
        m_senhaCert = Instalacao::Decifra(m_cfg.take(s("CM_SENHA_CERT")).toString());
        m_rpsAnterior = m_cfg.value(s("CM_NUM_RPS_ATU")).toInt();
    }
}

void TCfgNFSeZv::Abre()
{
    le();
    const QVariantMap aut =
        Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN, CM_CID, CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const QString sMun = aut.value(s("CM_COD_MUN")).toString().trimmed();
    if (m_inserindo || Texto(s("CM_COD_MUN")).trimmed() != sMun) {
        Define(s("CM_COD_MUN"), sMun);
        Define(s("CM_CID"), aut.value(s("CM_CID")).toString().trimmed());
        Define(s("CM_UF"), aut.value(s("CM_UF")).toString().trimmed());
    }
    m_provedor = CodCidadeToProvedor(sMun);
}

void TCfgNFSeZv::Define(const QString& sColuna, const QVariant& valor)
{
    if (m_cfg.contains(sColuna) && m_cfg.value(sColuna) == valor && m_cfg.value(sColuna).isNull() == valor.isNull())
        return;
    m_cfg.insert(sColuna, valor);
    m_modificado = true;
}

void TCfgNFSeZv::DefineSenha(const QString& sSenha)
{
    if (sSenha == m_senha)
        return;
    m_senha = sSenha;
    m_modificado = true;
}

void TCfgNFSeZv::DefineFrase(const QString& sFrase)
{
    if (sFrase == m_frase)
        return;
    m_frase = sFrase;
    m_modificado = true;
}

void TCfgNFSeZv::DefineSenhaCert(const QString& sSenha)
{
    if (sSenha == m_senhaCert)
        return;
    m_senhaCert = sSenha;
    m_modificado = true;
}

bool TCfgNFSeZv::MostraFrase() const { return m_provedor.toLower() == QLatin1String("issdigital"); }
bool TCfgNFSeZv::MostraExigIss() const { return m_provedor.toLower() == QLatin1String("finteliss"); }

QString TCfgNFSeZv::CodCidadeToProvedor(const QString& sCodCidade)
{
    const QString sCodigo = sCodCidade.trimmed();
    if (sCodigo.isEmpty())
        return s("Nenhum");
    zvnfs::TIniNFSe ini;
    if (!ini.CarregarArquivo(zvnfs::TGeralConfNFSe::PastaDadosNFSe() + s("Cidades.ini")))
        return s("Nenhum");
    const QString sNome = ini.LerTexto(sCodigo, s("Provedor")).trimmed();
    bool ok = false;
    // The city list names Fortaleza's provider apart; its layout is the GINFES one.
    zvnfs::NameToProvedor(ok, sNome.compare(QLatin1String("ISSFortaleza"), Qt::CaseInsensitive) == 0 ? s("GINFES") : sNome);
    return ok && !sNome.isEmpty() ? sNome : s("Nenhum");
}

void TCfgNFSeZv::DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento,
                                   const QString& sCertificadora, const QString& sNumSerie)
{
    Define(s("CM_THU_PRT"), sThumb.trimmed());
    Define(s("CM_DAT_EMI"), QDate::fromString(sEmissao.trimmed().left(10), s("dd/MM/yyyy")));
    Define(s("CM_DAT_VEN"), QDate::fromString(sVencimento.trimmed().left(10), s("dd/MM/yyyy")));
    Define(s("CM_CER_FIC"), sCertificadora.trimmed());
    Define(s("CM_CERT_SEL"), sCertificadora.trimmed() + s(" - Vencimento: ") + sVencimento.trimmed());
    Define(s("CM_NUM_SERIE"), sNumSerie.trimmed());
}

bool TCfgNFSeZv::confere()
{
    IMensagens& msg = m_p.Mensagens();
    const auto branco = [this](const char* c) { return Texto(QString::fromLatin1(c)).trimmed().isEmpty(); };
    if (branco("CM_CERT_SEL")) {
        msg.Aviso(s("Necessário selecionar um certificado digital."), kAviso);
        return false;
    }
    if (branco("CM_UF")) {
        msg.Aviso(s("Necessário selecionar uma UF."), kAviso);
        return false;
    }
    // The expiry date is midnight of that day: on the day itself the certificate is expired.
    const QDate venc = Valor(s("CM_DAT_VEN")).toDate();
    if ((!venc.isValid() || m_p.DataHoraServidor() > venc.startOfDay())
        && !msg.Pergunta(s("Certificado selecionado encontra-se vencido. Continuar mesmo assim?"), kAviso))
        return false;
    if (branco("CM_TIP_CERT")) {
        msg.Aviso(s("Selecione o tipo do certificado."), kAviso);
        return false;
    }
    if (branco("CM_OPC_SIMPLES")) {
        msg.Aviso(s("Selecione a OPÇÃO DO SIMPLES."), kAviso);
        return false;
    }
    if (branco("CM_SER_IE")) {
        msg.Aviso(s("Informe a série do RPS."), kAviso);
        return false;
    }
    if (branco("CM_TIP_RPS")) {
        msg.Aviso(s("Informe o TIPO do RPS."), kAviso);
        return false;
    }
    if (Valor(s("CM_NUM_RPS_ATU")).toInt() < m_rpsAnterior
        && !msg.Pergunta(s("Você está voltando o número do RPS para um número anterior. Continuar mesmo assim?"), kAviso))
        return false;
    return true;
}

bool TCfgNFSeZv::Posta()
{
    if (!confere())
        return false;
    if (Texto(s("CM_EXIG_ISS")).trimmed().isEmpty())
        m_cfg.insert(s("CM_EXIG_ISS"), s("0"));
    QStringList colunas;
    QVariantList valores;
    for (const char* c : kColunasCfgNFSeZv) {
        const QString col = QString::fromLatin1(c);
        colunas << col;
        const QVariant v = m_cfg.value(col);
        valores << (v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)));
    }
    colunas << s("CM_SENHA") << s("CM_FRASE") << s("CM_SENHA_CERT");
    valores << textoOuNuloCfgNFSeZv(Instalacao::Cifra(m_senha)) << textoOuNuloCfgNFSeZv(Instalacao::Cifra(m_frase))
            << textoOuNuloCfgNFSeZv(Instalacao::Cifra(m_senhaCert));
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork uow(db);
        CfgNFSe::Grava(db, s("TAB_CFG_NFSE_ZV"), s("CM_COD_CFG_ZV"), colunas, valores, m_inserindo, m_rpsAnterior);
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente.") + s("\n") + e.Mensagem(), kAviso);
        return false;
    }
    if (m_inserindo)
        m_cfg.insert(s("CM_COD_CFG_ZV"), 1);
    m_inserindo = m_modificado = false;
    m_rpsAnterior = Valor(s("CM_NUM_RPS_ATU")).toInt();
    return true;
}

void TCfgNFSeZv::Cancela()
{
    le();
}

QString TCfgNFSeZv::CaminhoLogo()
{
    return Instalacao::Arquivo(kLogoNFSe);
}

bool TCfgNFSeZv::GravaLogo(const QString& sArquivo)
{
    if (sArquivo.isEmpty())
        return false;
    QImageReader leitor(sArquivo);
    // A bitmap by its extension in any case; any other file by what it holds.
    if (QFileInfo(sArquivo).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        leitor.setFormat("bmp");
    const QImage img = leitor.read();
    if (img.isNull()) {
        m_p.Mensagens().Aviso(s("O arquivo selecionado não é uma imagem válida (BMP ou JPG)."), kAviso);
        return false;
    }
    if (!img.save(CaminhoLogo(), "BMP")) {
        m_p.Mensagens().Aviso(s("Não foi possível gravar o logo da NFS-e."), kAviso);
        return false;
    }
    return true;
}
