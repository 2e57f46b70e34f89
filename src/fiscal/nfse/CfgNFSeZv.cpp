#include "fiscal/nfse/CfgNFSeZv.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IndOpNacional.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "taxes/IbsCbs.h"

#include <QDate>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {

const char* const kConfigsNacionais[] = {TCfgNFSeZv::kHostNacionalProducao, TCfgNFSeZv::kHostNacionalHomologacao};

// The national codes an older version kept in the station's file: their column, their key there
// and where the settings' read gives them.
struct TCodigoMovido {
    const char* coluna;
    const char* chave;
    QString TConfigNFSeZv::*lido;
};
const TCodigoMovido kCodigosMovidos[] = {{"CM_CLASS_TRIB_NAC", "NFSe/Nacional/cClassTrib", &TConfigNFSeZv::sClassTribNac},
                                         {"CM_IND_OP_NAC", "NFSe/Nacional/cIndOp", &TConfigNFSeZv::sIndOpNac}};

bool segredoZv(const QString& c)
{
    return std::any_of(std::begin(kSegredosCfgNFSeZv), std::end(kSegredosCfgNFSeZv), [&c](const char* x) { return c == QLatin1String(x); });
}

} // namespace

namespace FamiliaZv {

// The columns the window writes (the key apart): the certificate families' and the engine's own,
// the secrets last.
const TCfgFamiliaNFSe kCfg = {
    "TAB_CFG_NFSE_ZV",
    CfgNFSe::ColunasCertificado()
        + QStringList{QStringLiteral("CM_USUARIO"),      QStringLiteral("CM_NUM_SERIE"),    QStringLiteral("CM_EXIG_ISS"),
                      QStringLiteral("CM_URL_CONS"),     QStringLiteral("CM_ZERA_VAL_ISS"), QStringLiteral("CM_TIP_DES_SV"),
                      QStringLiteral("CM_TRIB_UTA_CAO"), QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("CM_FONTE_TRIB"),
                      QStringLiteral("CM_PADRAO_NAC"),   QStringLiteral("CM_CLASS_TRIB_NAC"), QStringLiteral("CM_IND_OP_NAC"),
                      QStringLiteral("CM_NBS_NAC"),
                      QStringLiteral("CM_SENHA"),        QStringLiteral("CM_FRASE"),        QStringLiteral("CM_SENHA_CERT")},
    {{QStringLiteral("CM_POR_CNT_TRIB"), 0},
     {QStringLiteral("CM_AMB_ENT"), QStringLiteral("T")},
     {QStringLiteral("CM_REG_ESP"), QStringLiteral("2")},
     {QStringLiteral("CM_OPC_SIMPLES"), QStringLiteral("2")},
     {QStringLiteral("CM_INC_ENT_CULT"), QStringLiteral("2")},
     {QStringLiteral("CM_EXIG_ISS"), QStringLiteral("0")},
     {QStringLiteral("CM_ZERA_VAL_ISS"), QStringLiteral("N")},
     {QStringLiteral("CM_TIP_DES_SV"), QStringLiteral("I")},
     {QStringLiteral("CM_PADRAO_NAC"), QStringLiteral("N")}},
    "CM_COD_CFG_ZV",
    false,
};

} // namespace FamiliaZv

TCfgNFSeZv::TCfgNFSeZv(TDMPrincipal& principal, IMensagens* mensagens) : TCfgNFSeFamilia(principal, FamiliaZv::kCfg, mensagens) {}

void TCfgNFSeZv::aberta()
{
    // The frame's read decrypted the web password and the certificate's; the phrase too.
    m_linha[s("CM_FRASE")] = Instalacao::Decifra(Texto(s("CM_FRASE")));
    m_provedor = CodCidadeToProvedor(Texto(QStringLiteral("CM_COD_MUN")));
    m_sistemaMunicipio =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_SIS_TMA FROM TAB_CAD_MUN_NFSE WHERE CM_COD_MUN = ? AND "
                                                   "COALESCE(CM_ZV, 'N') <> 'S'"),
                      {Texto(QStringLiteral("CM_COD_MUN")).trimmed()})
            .toString()
            .trimmed();
    for (const char* c : kConfigsNacionais)
        m_linha[QLatin1String(c)] = Instalacao::Config(QLatin1String(c)).toString().trimmed();
    // A station's codes of an older version: moved into the row by its read, or, for a row not
    // yet stored, offered as what the save will store.
    const TConfigNFSeZv lida = CarregaConfigNFSeZv(m_p.DBAUTO());
    for (const auto& [coluna, chave, lido] : kCodigosMovidos) {
        const QString v = lida.bExiste ? lida.*lido : Instalacao::Config(QLatin1String(chave)).toString().trimmed();
        if (!v.isEmpty())
            m_linha[QLatin1String(coluna)] = v;
    }
    m_linha[QLatin1String(kAliquotaDoMunicipio)] =
        DestinoNFSe::AliquotaDoMunicipio(m_p.DBAUTO(), Texto(QStringLiteral("CM_COD_MUN"))) ? s("S") : s("N");
}

bool TCfgNFSeZv::confere()
{
    if (!confereComCertificado())
        return false;
    const bool nacional = m_provedor == QLatin1String("Nenhum") || Texto(s("CM_PADRAO_NAC")).trimmed() == QLatin1String("S");
    if (nacional && !QRegularExpression(s("^[0-9]{1,5}$")).match(Texto(s("CM_SER_IE")).trimmed()).hasMatch()) {
        m_msg.Aviso(s("No padrão nacional da NFS-e a série do RPS tem de 1 a 5 algarismos."), kAviso);
        return false;
    }
    // What the national road would otherwise pass over for its default without a word, or send
    // for the emitter to refuse: a class is one of the shipped table's, as the ICMS set-up asks.
    const QString classe = Texto(s("CM_CLASS_TRIB_NAC")).trimmed();
    if (!classe.isEmpty() && !QRegularExpression(s("^[0-9]{6}$")).match(classe).hasMatch()) {
        m_msg.Aviso(s("A classificação tributária do IBS/CBS (cClassTrib) da NFS-e nacional tem 6 algarismos."), kAviso);
        return false;
    }
    if (!classe.isEmpty() && !IbsCbs::Classificacao(m_p.DBAUTO(), classe)) {
        m_msg.Aviso(s("A classificação tributária do IBS/CBS (cClassTrib) %1 não está na tabela de classificações: escolha "
                      "uma classificação da tabela.")
                        .arg(classe),
                    kAviso);
        return false;
    }
    if (const QString op = Texto(s("CM_IND_OP_NAC")).trimmed(); !op.isEmpty())
        if (const QString r = zvnfs::Nacional::RecusaIndOp(op); !r.isEmpty()) {
            m_msg.Aviso(r, kAviso);
            return false;
        }
    if (const QString nbs = Texto(s("CM_NBS_NAC")).trimmed(); !nbs.isEmpty()) {
        if (const QString r = zvnfs::Nacional::RecusaNbs(nbs); !r.isEmpty()) {
            m_msg.Aviso(r, kAviso);
            return false;
        }
        // The dotted form of the official table is kept as its nine digits.
        Define(s("CM_NBS_NAC"), zvnfs::Nacional::Nbs(nbs));
    }
    for (const char* c : {kHostNacionalProducao, kHostNacionalHomologacao}) {
        const QString host = Texto(QLatin1String(c)).trimmed();
        const QUrl url(host);
        if (!host.isEmpty()
            && (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))) {
            m_msg.Aviso(s("O endereço do emissor nacional da NFS-e (%1) deve ser como https://servidor:porta.").arg(host), kAviso);
            return false;
        }
    }
    return true;
}

bool TCfgNFSeZv::vencido() const
{
    // The expiry date is midnight of that day: on the day itself the certificate is expired.
    const QDate venc = Campo(s("CM_DAT_VEN")).toDate();
    return !venc.isValid() || m_p.DataHoraServidor() > venc.startOfDay();
}

QVariant TCfgNFSeZv::valorGravado(const QString& c) const
{
    const QVariant nulo{QMetaType(QMetaType::QString)};
    if (segredoZv(c)) {
        const QString cifrado = Instalacao::Cifra(Texto(c));
        return cifrado.isEmpty() ? nulo : QVariant(cifrado);
    }
    // A blank requirement of the ISS is stored as "0", Exigível.
    if (c == QLatin1String("CM_EXIG_ISS") && Texto(c).trimmed().isEmpty())
        return s("0");
    const QVariant v = Campo(c);
    return v.isValid() ? v : nulo;
}

void TCfgNFSeZv::gravada()
{
    if (Texto(s("CM_EXIG_ISS")).trimmed().isEmpty())
        m_linha[s("CM_EXIG_ISS")] = s("0");
    // Only what was changed: the file keeps no blank keys of a road the shop does not take.
    for (const char* c : kConfigsNacionais)
        if (const QString v = Texto(QLatin1String(c)).trimmed(); v != Instalacao::Config(QLatin1String(c)).toString().trimmed())
            Instalacao::GravaConfig(QLatin1String(c), v);
    const QString mun = Texto(s("CM_COD_MUN")).trimmed();
    if (!mun.isEmpty()) {
        TUnitOfWork u(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE OR INSERT INTO TAB_MUN_NFSE_NAC (CM_COD_MUN, CM_ALQ_PARAM) VALUES (?, ?) "
                                                     "MATCHING (CM_COD_MUN)"),
                       {mun.left(7), Texto(QLatin1String(kAliquotaDoMunicipio)) == QLatin1String("S") ? s("S") : s("N")});
        u.Confirma();
    }
}

void TCfgNFSeZv::recusou(const TErroBanco& e)
{
    m_msg.Aviso(s("Não foi possível salvar o registro. Tente novamente.") + s("\n") + e.Mensagem(), kAviso);
}

bool TCfgNFSeZv::MostraFrase() const { return m_provedor.toLower() == QLatin1String("issdigital"); }
bool TCfgNFSeZv::MostraExigIss() const { return m_provedor.toLower() == QLatin1String("finteliss"); }

QString TCfgNFSeZv::CodCidadeToProvedor(const QString& sCodCidade) { return DestinoNFSe::ProvedorDaCidade(sCodCidade); }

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

