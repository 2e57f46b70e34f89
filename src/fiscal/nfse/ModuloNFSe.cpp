#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/ModuloNFSeComum.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/CamposExterior.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/TextoNFe.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/IniNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/WebServicesNFSe.h"
#include "dfe/nfse/ZvNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/NacionalNFSe.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <cmath>


namespace ModuloNFSeComum {

QSqlRecord Linha(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    return q.next() ? q.record() : QSqlRecord();
}

QSqlRecord Rps(TDMPrincipal& dm, int iCodRPS)
{
    return Linha(dm.DBAUTO(), QStringLiteral("SELECT * FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {iCodRPS});
}

QString TextoCol(const QSqlRecord& r, const char* campo) { return r.value(QLatin1String(campo)).toString(); }

int InteiroCol(const QSqlRecord& r, const char* campo)
{
    const QVariant v = r.value(QLatin1String(campo));
    return v.isNull() ? 0 : v.toInt();
}

double NumeroCol(const QSqlRecord& r, const char* campo)
{
    const QVariant v = r.value(QLatin1String(campo));
    return v.isNull() ? 0.0 : v.toDouble();
}

const TColunasTomador kTomadorCliente{"TAB_CAD_CLI", "CM_COD_CLI", "CM_RAZ_SOC", "CM_CNPJ_CLI", "CM_END_CLI",
                                      "CM_NUM_END", "CM_COM_PLE", "CM_BAI_CLI", "CM_COD_MUN", "CM_UF_CLI", "CM_CEP_CLI",
                                      "CM_IE_CLI", "CM_TEL1_CLI", "CM_MAIL_CLI",
                                      "Necessário informar/corrigir os seguintes dados do Cliente.\r", "CM_CID_CLI"};
const TColunasTomador kTomadorSeguradora{"TAB_CAD_SEG", "CM_COD_SEG", "CM_NOM_SEG", "CM_CNPJ", "CM_END", "CM_NUM_END",
                                         "CM_CMPL", "CM_BAI", "CM_COD_MUN", "CM_UF", "CM_CEP", "CM_IE", "CM_TEL1",
                                         "CM_EMAIL", "Necessário informar/corrigir os seguintes dados da Seguradora.\r", "CM_CID"};

QSqlRecord Tomador(TDMPrincipal& dm, const TColunasTomador& c, int iCodigo)
{
    return Linha(dm.DBAUTO(),
                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.chave)),
                 {iCodigo});
}

QStringList DadosTomador(TDMPrincipal& dm, bool bSeguradora, int iCodigo, const QString& sRazao)
{
    const TColunasTomador& c = bSeguradora ? kTomadorSeguradora : kTomadorCliente;
    const QSqlRecord r = iCodigo > 0 ? Tomador(dm, c, iCodigo) : QSqlRecord();
    if (r.isEmpty())
        return {sRazao};
    const auto col = [&r](const char* campo) { return TextoCol(r, campo).trimmed(); };
    QString endereco = col(c.endereco);
    for (const char* parte : {c.numero, c.complemento, c.bairro})
        if (!col(parte).isEmpty())
            endereco += QStringLiteral(", ") + col(parte);
    const QString municipio =
        Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {col(c.municipio)})
            .toString();
    // As the register shows it: a CNPJ (its letters too) or a CPF in its mask, a tax number abroad
    // as its country writes it.
    const QString doc = col(c.doc);
    const bool exterior = col(c.uf) == QLatin1String("EX");
    const QString documento = exterior ? QStringLiteral("NIF: ") + doc
                                       : QStringLiteral("CNPJ/CPF: ")
                                             + (doc.size() == 14 ? NotaUtil::FormatarCNPJ(doc) : doc.size() == 11 ? NotaUtil::FormatarCPF(doc) : doc);
    return {col(c.nome), documento, s("Endereço: ") + endereco,
            s("Município: ") + municipio + QStringLiteral(" - ") + col(c.uf), QStringLiteral("CEP: ") + col(c.cep)};
}

QString PastaNFSe() { return Instalacao::Arquivo(QStringLiteral("NFSE")); }

QString ArquivoNaPasta(const QString& pasta, const QString& nome)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return {};
    // The files keep the names they were shipped with; the program asks for them in any case.
    const QStringList achados = QDir(pasta).entryList({nome}, QDir::Files);
    return achados.isEmpty() ? QString() : QDir(pasta).filePath(achados.first());
}

void GravaEmitida(TDMPrincipal& dm, int iCodRPS, const QString& sNumero, const QString& sUrl, const QByteArray& xml,
                  const QString& sProtocolo)
{
    QSqlDatabase db = dm.DBAUTO();
    // The provider's note is not asked for twice: a restart of the database server that cuts its
    // write only delays it (the write comes out the same however often it runs).
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        TUnitOfWork uow(db);
        QStringList colunas{QStringLiteral("CM_NUM_NFSE = ?"), QStringLiteral("CM_URL_NFSE = ?"), QStringLiteral("CM_XML = ?")};
        QVariantList v{sNumero, sUrl, xml};
        if (!sProtocolo.isNull()) {
            colunas << QStringLiteral("CM_NUM_PROT = ?");
            v << sProtocolo;
        }
        // A note cancelled meanwhile stays cancelled.
        if (!MudancaRpsNFSe::Passa(dm, TabelasRpsNFSe::kZv, iCodRPS, TTransicaoRpsNFSe::Emissao, colunas, v)) {
            uow.Confirma();
            return;
        }
        // The order shows the note's number from now on.
        const int os = Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_OS FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {iCodRPS}).toInt();
        if (os > 0)
            OrdemRpsZv::GravaNumeroNota(dm, os, sNumero);
        uow.Confirma();
    });
}

QStringList LinhasMensagens(const zvnfs::TMsgRetornoNFSeCollection& msgs)
{
    QStringList r;
    for (int i = 0; i < msgs.Count(); ++i) {
        const auto& m = msgs[i];
        // "L000" is no error, "E92" a batch still in process: neither is shown.
        if (m.Codigo == QLatin1String("L000") || m.Codigo == QLatin1String("E92"))
            continue;
        r << QStringLiteral("Mensagens de Retorno") << s("Código do Erro: ") + m.Codigo
          << QStringLiteral("Mensagem de Erro: ") + m.Mensagem << s("Correção: ") + m.Correcao;
    }
    return r;
}

QString DataHora(double dias)
{
    if (dias == 0)
        return {};
    return ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace ModuloNFSeComum

namespace {

QString semPontuacaoModuloNFSe(const QString& s) { return TDMPrincipal::LimpaString(s); }

TDecimal4 decimalModuloNFSe(double v) { return TDecimal4::DeDouble(v); }

QByteArray xmlUtf8ModuloNFSe(const QByteArray& oitoBits)
{
    return oitoBits.isEmpty() ? QByteArray() : ZvUtil::TextToUtf8Bytes(Codificacao::DeWindows1252(oitoBits));
}

double roundTo2ModuloNFSe(double v) { return std::round(v * 100.0) / 100.0; }

// An RPS number as the provider may write it: leading zeros do not count.
QString numeroRpsModuloNFSe(const QString& n)
{
    QString t = n.trimmed();
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

// The note of a reply that is this RPS's: the one naming its number and series; a note that
// names no RPS is taken as the one asked for; -1 when every note is another RPS's.
int notaDoRpsModuloNFSe(const zvnfs::TRetornoNFSe& ret, const QSqlRecord& rps)
{
    const QString numero = numeroRpsModuloNFSe(ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS")), serie = ModuloNFSeComum::TextoCol(rps, "CM_SER_IE").trimmed();
    int semRps = -1;
    for (int i = 0; i < ret.ListaNFSe.CompNFSe.Count(); ++i) {
        const zvnfs::TIdentificacaoRps& id = ret.ListaNFSe.CompNFSe[i].NFSe.IdentificacaoRps;
        if (id.Numero.trimmed().isEmpty()) {
            if (semRps < 0)
                semRps = i;
            continue;
        }
        if (numeroRpsModuloNFSe(id.Numero) == numero && (id.Serie.trimmed().isEmpty() || id.Serie.trimmed() == serie))
            return i;
    }
    return semRps;
}

QString reaisModuloNFSe(qint64 centavos) { return TCentavos::DeCentavos(centavos).Texto(); }

} // namespace

// What the provider's note carries that the stored RPS does not: the RPS's type, the services'
// value, the taker. Empty when they agree (what the note leaves out is not held against it).
QStringList TFrmModuloNFSe::diferencasNota(const QSqlRecord& rps, const zvnfs::TNFSe& nf)
{
    QStringList d;
    const zvnfs::TIdentificacaoRps& id = nf.IdentificacaoRps;
    if (!id.Numero.trimmed().isEmpty()) {
        bool ok = false;
        const zvnfs::TnfseTipoRPS tipo = zvnfs::CodeToTipoRPS(ok, ModuloNFSeComum::TextoCol(rps, "CM_TIP_RPS").trimmed());
        if (ok && tipo != id.Tipo)
            d << s("- tipo do RPS: %1 na NFS-e, %2 no sistema").arg(zvnfs::TipoRPSToCode(id.Tipo), ModuloNFSeComum::TextoCol(rps, "CM_TIP_RPS").trimmed());
    }
    const qint64 emitido = Dinheiro::Centavos(nf.Servico.Valores.ValorServicos.ParaDouble());
    const qint64 gravado = Dinheiro::Centavos(rps.value(QStringLiteral("CM_VAL_SV")));
    if (emitido != 0 && emitido != gravado)
        d << s("- valor dos serviços: R$ %1 na NFS-e, R$ %2 no sistema").arg(reaisModuloNFSe(emitido), reaisModuloNFSe(gravado));
    const QString tomador = semPontuacaoModuloNFSe(nf.Tomador.IdentificacaoTomador.CpfCnpj);
    if (!tomador.isEmpty()) {
        zvnfs::TNFSe enviada;
        QString sDescImp;
        QString gravadoTomador;
        try {
            preencheNota(enviada, rps, CarregaConfigNFSeZv(m_p.DBAUTO()), true, sDescImp);
            gravadoTomador = semPontuacaoModuloNFSe(enviada.Tomador.IdentificacaoTomador.CpfCnpj);
        } catch (const std::exception&) {
            gravadoTomador = QStringLiteral("?");
        }
        if (tomador != gravadoTomador)
            d << s("- tomador (CNPJ/CPF): %1 na NFS-e, %2 no sistema")
                     .arg(tomador, gravadoTomador.isEmpty() ? s("nenhum") : gravadoTomador);
    }
    return d;
}

namespace {

// A code of a stored column as an integer: a text that is no number ends the send before
// anything is sent, with the column named.
int codigoModuloNFSe(const QSqlRecord& r, const char* campo)
{
    const QString t = r.value(QLatin1String(campo)).toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        throw zvnfs::EZvNFSeException(s("'%1' não é um número válido (%2).").arg(t, QLatin1String(campo)));
    return n;
}

} // namespace

TFrmModuloNFSe::TFrmModuloNFSe(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens()),
      m_zvNFSe(std::make_unique<zvnfs::TZvNFSe>())
{
    AbrePaginaSistema = [this](const QString& sURL) {
        Janelas::AbreModal(QStringLiteral("TFrmImpNFSE"), m_p, nullptr, {{"sURL", sURL}});
    };
}

TFrmModuloNFSe::~TFrmModuloNFSe() = default;

QString TFrmModuloNFSe::CodCidadeToProvedor(const QString& sCodCidade)
{
    if (!QFileInfo::exists(DestinoNFSe::ArquivoCidades()))
        m_msg.Aviso(s("Arquivo Cidades.ini não encontrado"), kAviso);
    const QString p = DestinoNFSe::ProvedorDaCidade(sCodCidade);
    Ok = p != QLatin1String("Nenhum");
    return p;
}

namespace {

// "NFSe/<provider>/HostProducao" and "NFSe/<provider>/HostHomologacao" (the provider as the city
// list names it; Ginfes' cities also read "NFSe/Ginfes/..."): scheme, host and port that take the
// place of the provider file's in every address of that environment, its paths kept. A value that
// is no http(s) address is not used.
QUrl hostModuloNFSe(const QString& sProvedor, const char* chave)
{
    QStringList nomes{sProvedor};
    if (sProvedor.compare(QLatin1String("GINFES"), Qt::CaseInsensitive) == 0)
        nomes << QStringLiteral("Ginfes");
    for (const QString& n : nomes) {
        const QUrl u(Instalacao::Config(QStringLiteral("NFSe/%1/%2").arg(n, QLatin1String(chave))).toString().trimmed());
        if (u.isValid() && !u.host().isEmpty() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")))
            return u;
    }
    return {};
}

} // namespace

QString TFrmModuloNFSe::DevolveCodUF(const QString& sUF)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_IBGE FROM TAB_CAD_UF WHERE CM_UF = ?"),
                         {sUF.trimmed().toUpper()})
        .toString()
        .trimmed();
}

bool TFrmModuloNFSe::CarregarConfiguracoes()
{
    m_configurado = false;
    m_p.AbreAut();
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    if (cfg.sNumSerie.trimmed().isEmpty()) {
        m_msg.Informacao(s("Necessário selecionar o certificado digital novamente."), kAviso);
        return false;
    }
    // The family as the one resolver answers it, the settings row first, then the city list.
    if (!QFileInfo::exists(DestinoNFSe::ArquivoCidades()))
        m_msg.Aviso(s("Arquivo Cidades.ini não encontrado"), kAviso);
    const TDestinoNFSe destino = DestinoNFSe::Para(m_p.DBAUTO(), m_p.DataServidor());
    sProvedor = destino.Familia();
    m_homologacao = cfg.bHomologacao;
    sFraseSecreta = cfg.sFrase;
    m_nacional.reset();
    if (destino.bNacional) {
        m_nacional = std::make_unique<TNacionalNFSe>(m_p, *this, m_janelas, m_msg);
        m_configurado = true;
        return true;
    }
    configuraComponente(cfg);
    m_configurado = true;
    return true;
}

void TFrmModuloNFSe::configuraComponente(const TConfigNFSeZv& cfg)
{
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    zvnfs::TConfiguracoesNFSe& c = e.Configuracoes();
    TDFeSSL& ssl = e.SSL();
    // The certificate by serial from this computer's store (its folder of PFX files and tokens),
    // as the NF-e signs, with the password held in memory.
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetSSLCryptLib(cryWinCrypt);
    ssl.PastaCertificados = CertificadosNFe::PastaCertificados();
    ssl.ModuloPKCS11 = CertificadosNFe::ModuloPKCS11();
    ssl.ArquivoCertificadosConfiaveis = Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();
    c.Certificados().SetNumeroSerie(cfg.sNumSerie.trimmed());
    c.Certificados().SetSenha(cfg.sSenhaCert.toUtf8());

    const QString schemas = zvnfs::PastaSchemasNFSeInstalacao();
    zvnfs::InstalarSchemasNFSe(schemas);
    c.Arquivos().SetPathSchemas(schemas);
    c.Arquivos().SetPathSalvar(Instalacao::Arquivo(QStringLiteral("Docs")));
    // A technician's copies of every request (the signed message and its envelope) and reply, only
    // in the folder the setting names, and only while it exists.
    const QString copias = Instalacao::Config(QStringLiteral("NFSe/PastaTeste")).toString().trimmed();
    const bool bCopias = !copias.isEmpty() && QFileInfo(copias).isDir();
    c.WebServices().Salvar = bCopias;
    c.Geral().Salvar = bCopias;
    c.Arquivos().PathCopias = bCopias ? QDir(copias).absolutePath() : QString();

    const TRegistro& aut = m_p.QryAut;
    c.Geral().Emitente.CNPJ = semPontuacaoModuloNFSe(aut.Texto(QStringLiteral("CM_CNPJ")));
    c.Geral().Emitente.InscMun = aut.Texto(QStringLiteral("CM_INS_MUN")).trimmed();
    c.Geral().Emitente.RazSocial = aut.Texto(QStringLiteral("CM_RAZ_SOC"));
    c.Geral().SenhaWeb = cfg.sSenha;
    c.Geral().UserWeb = cfg.sUsuario;
    c.Geral().Emitente.WebSenha = cfg.sSenha;
    c.Geral().Emitente.WebUser = cfg.sUsuario;
    c.Geral().Emitente.WebFraseSecr = cfg.sFrase;
    c.Geral().ConsultaLoteAposEnvio = false;
    c.WebServices().SetAmbiente(cfg.bHomologacao ? TpcnTipoAmbiente::taHomologacao : TpcnTipoAmbiente::taProducao);
    // How long a provider's reply may take, the setting the families outside the engine read too;
    // without it the engine's own five seconds; the connection waits no longer either.
    const int iTempoLimite = std::max(1, Instalacao::Config(QStringLiteral("NFSe/TempoLimite"), 5000).toInt());
    c.WebServices().SetTimeOut(iTempoLimite);
    c.WebServices().SetTempoResposta(iTempoLimite);

    // The installation's own copies of the city list and provider files, when it has them.
    const QString pasta = ModuloNFSeComum::PastaNFSe();
    c.Geral().PathIniCidades = ModuloNFSeComum::ArquivoNaPasta(pasta, QStringLiteral("Cidades.ini")).isEmpty() ? QString() : pasta;
    c.Geral().PathIniProvedor.clear();
    if (sProvedor != QLatin1String("nenhum") && !ModuloNFSeComum::ArquivoNaPasta(pasta, sProvedor + QStringLiteral(".ini")).isEmpty())
        c.Geral().PathIniProvedor = pasta;
    // The situation consult's own pauses go through the windows' wait.
    e.WebServices().ConsSitLoteRPS().Esperar = [this](int ms) { m_janelas.Espera(ms); };
    // The installation's hosts go with every load of the city, the cancellation's reload too.
    c.Geral().HostInstalacao = [](const QString& sProvedorCidade, bool bHomologacao) {
        return hostModuloNFSe(sProvedorCidade, bHomologacao ? "HostHomologacao" : "HostProducao");
    };
    bool ok = false;
    const int cidade = aut.Texto(QStringLiteral("CM_COD_MUN")).trimmed().toInt(&ok);
    c.Geral().SetCodigoMunicipio(ok ? cidade : 0);
}

QString TFrmModuloNFSe::ControleChaveInfisc(qint64 iNumRps, const QDate& data)
{
    const qint64 mesAno = data.toString(QStringLiteral("MMyyyy")).toLongLong();
    QString c = QString::number(std::llabs(iNumRps * 12 - mesAno)).left(9);
    return c.rightJustified(9, QLatin1Char('0'));
}

QString TFrmModuloNFSe::ItemListaServico(const QString& sItem, const QString& sProvedor)
{
    const QString t = sItem.trimmed();
    static const QStringList comoGuardado{QStringLiteral("rj"), QStringLiteral("tiplan"), QStringLiteral("isse"),
                                          QStringLiteral("coplan")};
    if (t.size() != 4 || comoGuardado.contains(sProvedor))
        return sItem;
    return t.left(2) + QLatin1Char('.') + t.right(2);
}

void TFrmModuloNFSe::preencheNota(zvnfs::TNFSe& n, const QSqlRecord& rps, const TConfigNFSeZv& cfg, bool bDestinatario,
                                  QString& sDescImp)
{
    const TRegistro& aut = m_p.QryAut;
    const QString& prov = sProvedor;
    const int iCodCli = ModuloNFSeComum::InteiroCol(rps, "CM_COD_CLI");
    const int iCodSeg = ModuloNFSeComum::InteiroCol(rps, "CM_COD_SEG");
    QSqlRecord cli, seg;
    QString nomeTomador;
    if (iCodCli > 0) {
        cli = ModuloNFSeComum::Tomador(m_p, ModuloNFSeComum::kTomadorCliente, iCodCli);
        nomeTomador = ModuloNFSeComum::TextoCol(cli, ModuloNFSeComum::kTomadorCliente.nome);
    }
    if (iCodSeg > 0) {
        seg = ModuloNFSeComum::Tomador(m_p, ModuloNFSeComum::kTomadorSeguradora, iCodSeg);
        nomeTomador = ModuloNFSeComum::TextoCol(seg, ModuloNFSeComum::kTomadorSeguradora.nome);
    }

    // Line breaks of the description: PULO.INI may name what replaces them in the stored text.
    QString pulo = QStringLiteral(", ");
    const QString arqPulo = ModuloNFSeComum::ArquivoNaPasta(Instalacao::Pasta(), QStringLiteral("PULO.INI"));
    if (!arqPulo.isEmpty()) {
        zvnfs::TIniNFSe ini;
        ini.CarregarArquivo(arqPulo);
        pulo = ini.LerTexto(QStringLiteral("PULO"), QStringLiteral("SUBSTITUIR"));
    }
    auto limpa = [](QString t, const QString& quebra) {
        // A colon often sits between a label and its value ("PLACA:ABC1D23"): a blank keeps them apart.
        t = ::Texto::DoisPontosNFSe(t);
        for (const char* c : {"&", ";", "\n"})
            t.remove(QLatin1String(c));
        t.replace(QLatin1Char('\r'), quebra);
        t.remove(s("º")).remove(s("ª"));
        return t;
    };
    const QString discr = ModuloNFSeComum::TextoCol(rps, "CM_DISCR_SV");
    const QString descricao = limpa(discr, QStringLiteral(", "));
    sDescImp = limpa(discr, pulo);
    nomeTomador.remove(QLatin1Char('&')).remove(s("º")).remove(s("ª"));

    // The RPS goes with the issue date and time it holds, which the window shows (a second attempt
    // keeps the first's unless the user renewed it); now only for one that has none.
    const QDate dataRps = rps.value(QStringLiteral("CM_DAT_EMI")).toDate();
    const QTime horaRps = QTime::fromString(ModuloNFSeComum::TextoCol(rps, "CM_HOR_EMI").trimmed(), QStringLiteral("hh:mm:ss"));
    const QDateTime agora = dataRps.isValid() ? QDateTime(dataRps, horaRps.isValid() ? horaRps : QTime(0, 0))
                                              : m_p.DataHoraServidor();
    const int iNumRps = codigoModuloNFSe(rps, "CM_NUM_RPS");
    const bool infisc = prov == QLatin1String("infisc") || prov == QLatin1String("infisc-v11");
    if (infisc) {
        n.ChaveNFSe = DevolveCodUF(ModuloNFSeComum::TextoCol(cli, "CM_UF_CLI")).left(2) + semPontuacaoModuloNFSe(ModuloNFSeComum::TextoCol(cli, "CM_CNPJ_CLI"))
                      + QStringLiteral("98") + ModuloNFSeComum::TextoCol(rps, "CM_SER_IE") + QStringLiteral("00") + QString::number(iNumRps)
                      + ControleChaveInfisc(iNumRps, agora.date());
        n.SeriePrestacao = ModuloNFSeComum::TextoCol(rps, "CM_SER_IE");
        n.Numero = ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS");
        n.ModeloNFSe = QStringLiteral("98");
    }
    const bool issnetHomologacao = prov == QLatin1String("issnet") && m_homologacao;
    n.IdentificacaoRps.Numero = QString::number(iNumRps);
    n.IdentificacaoRps.Serie = issnetHomologacao ? QStringLiteral("8") : ModuloNFSeComum::TextoCol(rps, "CM_SER_IE");
    switch (codigoModuloNFSe(rps, "CM_TIP_RPS")) {
    case 1: n.IdentificacaoRps.Tipo = zvnfs::TnfseTipoRPS::trRPS; break;
    case 2: n.IdentificacaoRps.Tipo = zvnfs::TnfseTipoRPS::trNFConjugada; break;
    case 3: n.IdentificacaoRps.Tipo = zvnfs::TnfseTipoRPS::trCupom; break;
    default: break;
    }
    if (prov == QLatin1String("issdsf") || prov == QLatin1String("coplan"))
        n.DataEmissaoRps = ZvUtil::DateTimeToDays(agora);
    n.DataEmissao = ZvUtil::DateTimeToDays(agora);

    const int natureza = codigoModuloNFSe(rps, "CM_NAT_OPE");
    bool ok = false;
    const zvnfs::TnfseNaturezaOperacao no = zvnfs::CodeToNaturezaOperacao(ok, QString::number(natureza));
    if (ok)
        n.NaturezaOperacao = no;
    n.RegimeEspecialTributacao = zvnfs::TnfseRegimeEspecialTributacao::retNenhum;
    if (ModuloNFSeComum::TextoCol(rps, "CM_REG_ESP") == QLatin1String("1")) {
        const int regime = codigoModuloNFSe(rps, "CM_REG_TRIB");
        if (regime >= 0 && regime <= 9)
            n.RegimeEspecialTributacao = static_cast<zvnfs::TnfseRegimeEspecialTributacao>(regime);
    }
    n.OptanteSimplesNacional = ModuloNFSeComum::TextoCol(rps, "CM_OPC_SIMPLES") == QLatin1String("1") ? zvnfs::TnfseSimNao::snSim : zvnfs::TnfseSimNao::snNao;
    n.IncentivadorCultural = ModuloNFSeComum::TextoCol(rps, "CM_INC_ENT_CULT") == QLatin1String("1") ? zvnfs::TnfseSimNao::snSim : zvnfs::TnfseSimNao::snNao;
    n.Producao = m_homologacao ? zvnfs::TnfseSimNao::snNao : zvnfs::TnfseSimNao::snSim;
    n.Status = zvnfs::TnfseStatusRPS::srNormal;

    // Values, in cents as stored.
    zvnfs::TValores& v = n.Servico.Valores;
    const double vServicos = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_SV"), vDeducoes = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_DEDU");
    const double vPis = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_PIS"), vCofins = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_COFINS"),
                 vInss = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_INSS"), vIr = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_IR"), vCsll = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_CSLL");
    const int issRet = codigoModuloNFSe(rps, "CM_ISS_RET");
    const double vIssRet = issRet == 2 ? 0.0 : ModuloNFSeComum::NumeroCol(rps, "CM_VAL_ISS_RET");
    const double vOutras = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_OUTRAS_RET"), vIncond = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_DES_INCOND"),
                 vCond = ModuloNFSeComum::NumeroCol(rps, "CM_VAL_DES_COND");
    v.ValorServicos = decimalModuloNFSe(vServicos);
    v.ValorDeducoes = decimalModuloNFSe(vDeducoes);
    v.ValorPis = decimalModuloNFSe(vPis);
    v.ValorCofins = decimalModuloNFSe(vCofins);
    v.ValorInss = decimalModuloNFSe(vInss);
    v.ValorIr = decimalModuloNFSe(vIr);
    v.ValorCsll = decimalModuloNFSe(vCsll);
    if (issRet == 1)
        v.IssRetido = zvnfs::TnfseSituacaoTributaria::stRetencao;
    else if (issRet == 2)
        v.IssRetido = zvnfs::TnfseSituacaoTributaria::stNormal;
    else if (issRet == 3)
        v.IssRetido = zvnfs::TnfseSituacaoTributaria::stSubstituicao;
    v.ValorIssRetido = decimalModuloNFSe(vIssRet);
    v.OutrasRetencoes = decimalModuloNFSe(vOutras);
    v.DescontoIncondicionado = decimalModuloNFSe(vIncond);
    v.DescontoCondicionado = decimalModuloNFSe(vCond);
    // The base the preparation computed the ISS on (the service less its deductions and the
    // unconditional discount), so base, rate and ISS declared are of one computation.
    v.BaseCalculo = decimalModuloNFSe(roundTo2ModuloNFSe(ModuloNFSeComum::NumeroCol(rps, "CM_BC_CALC")));
    const double aliquota = ModuloNFSeComum::NumeroCol(rps, "CM_ALQ_SV");
    if (prov != QLatin1String("coplan")) {
        const bool fracao = prov == QLatin1String("abaco") || prov == QLatin1String("recife") || prov == QLatin1String("webiss");
        v.Aliquota = decimalModuloNFSe(fracao ? aliquota / 100.0 : aliquota);
        n.Servico.ResponsavelRetencao = zvnfs::TnfseResponsavelRetencao::ptTomador;
    }
    v.ValorIss = decimalModuloNFSe(roundTo2ModuloNFSe(ModuloNFSeComum::NumeroCol(rps, "CM_VAL_ISS")));
    v.ValorLiquidoNfse = decimalModuloNFSe(
        roundTo2ModuloNFSe(vServicos - vPis - vCofins - vInss - vIr - vCsll - vOutras - vIssRet - vIncond - vCond));

    n.Servico.ItemListaServico = ItemListaServico(ModuloNFSeComum::TextoCol(rps, "CM_ITEM_LIST_SV"), prov);
    if (!cfg.sCnae.trimmed().isEmpty())
        n.Servico.CodigoCnae = cfg.sCnae.trimmed();
    QString codTrib = ModuloNFSeComum::TextoCol(rps, "CM_COD_TRIB");
    if (prov == QLatin1String("simpliss") && codTrib.trimmed().size() == 4)
        codTrib = codTrib.trimmed().left(2) + QLatin1Char('.') + codTrib.trimmed().right(2);
    n.Servico.CodigoTributacaoMunicipio = codTrib;

    QString tributos;
    const double porTrib = ModuloNFSeComum::NumeroCol(rps, "CM_POR_CNT_TRIB");
    if (porTrib > 0) {
        auto virgula = [](double x) { return QString::number(x, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
        tributos = QStringLiteral("\r- Valor aprox. de tributos R$ ") + virgula(ModuloNFSeComum::NumeroCol(rps, "CM_VALOR_TRIB"))
                   + QStringLiteral(" (") + virgula(porTrib) + QStringLiteral("% fonte ")
                   + ModuloNFSeComum::TextoCol(rps, "CM_FONTE_TRIB") + QLatin1Char(')');
    }
    // The description is cut to the city's own limit (its layout's schema: Toledo's 1,024), the
    // taxes' line kept whole after it.
    bool okCidade = false;
    const int cidadeEmpresa = aut.Texto(QStringLiteral("CM_COD_MUN")).trimmed().toInt(&okCidade);
    const zvnfs::TnfseProvedor provedor =
        okCidade ? zvnfs::ProvedorDoMunicipioNFSe(cidadeEmpresa, ModuloNFSeComum::PastaNFSe()) : zvnfs::TnfseProvedor::proNenhum;
    n.Servico.Discriminacao = zvnfs::DiscriminacaoNoLimiteNFSe(provedor, descricao, tributos);
    const QString codMun = aut.Texto(QStringLiteral("CM_COD_MUN")).trimmed();
    n.Servico.CodigoMunicipio = issnetHomologacao ? QStringLiteral("999") : codMun;

    // The issuer.
    n.Prestador.Cnpj = semPontuacaoModuloNFSe(aut.Texto(QStringLiteral("CM_CNPJ")));
    n.Prestador.InscricaoMunicipal = aut.Texto(QStringLiteral("CM_INS_MUN")).trimmed();
    n.Prestador.Senha = cfg.sSenha;
    n.Prestador.FraseSecreta = cfg.sFrase;
    n.Prestador.cUF = DevolveCodUF(aut.Texto(QStringLiteral("CM_UF"))).toInt();
    n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
    n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
    n.PrestadorServico.Endereco.CodigoMunicipio = codMun;
    n.PrestadorServico.RazaoSocial = aut.Texto(QStringLiteral("CM_RAZ_SOC"));
    if (infisc) {
        zvnfs::TEndereco& e = n.PrestadorServico.Endereco;
        e.Numero = aut.Texto(QStringLiteral("CM_NUM_END"));
        e.Bairro = aut.Texto(QStringLiteral("CM_BAI"));
        e.UF = aut.Texto(QStringLiteral("CM_UF"));
        e.CEP = semPontuacaoModuloNFSe(aut.Texto(QStringLiteral("CM_CEP")));
        e.CodigoPais = aut.Texto(QStringLiteral("CM_COD_PAIS")).trimmed().toInt();
        e.xPais = aut.Texto(QStringLiteral("CM_PAIS"));
    }
    if (infisc) {
        // Infisc's schemas want at least one det, and version 1.1 the place of taxation: the
        // note goes as one item that carries its own values, so the writer's item sums are the
        // note's totals, taxed where the shop is.
        n.Servico.MunicipioIncidencia = codMun.toInt();
        auto& item = n.Servico.ItemServico.Add();
        const QString codigoLista = ZvUtil::OnlyDigits(n.Servico.ItemListaServico);
        item.CodServ = codTrib.trimmed().isEmpty() ? codigoLista : codTrib.trimmed();
        item.Codigo = item.CodServ;
        item.CodLCServ = codigoLista;
        // 1.00 adds " (Class.: <item>)" to the description within its 120 characters.
        const int sufixo = n.Servico.ItemListaServico.isEmpty() ? 0 : 11 + n.Servico.ItemListaServico.size();
        item.Descricao = descricao.trimmed().left(120 - sufixo).trimmed();
        if (item.Descricao.isEmpty())
            item.Descricao = s("SERVIÇOS");
        item.Discriminacao = item.Descricao;
        item.Quantidade = decimalModuloNFSe(1);
        item.ValorUnitario = v.ValorServicos;
        item.ValorServicos = v.ValorServicos;
        item.ValorTotal = v.ValorServicos;
        item.DescontoIncondicionado = v.DescontoIncondicionado;
        item.BaseCalculo = v.BaseCalculo;
        item.Aliquota = v.Aliquota;
        item.ValorIss = v.ValorIss;
        if (v.IssRetido == zvnfs::TnfseSituacaoTributaria::stRetencao) {
            item.AlicotaISSST = v.Aliquota;
            item.ValorISSST = v.ValorIssRetido;
        }
    }
    if (prov == QLatin1String("finteliss")) {
        const int exig = codigoModuloNFSe(rps, "CM_EXIG_ISS");
        if (exig >= 0 && exig <= 6)
            n.Servico.ExigibilidadeISS = static_cast<zvnfs::TnfseExigibilidadeISS>(exig);
        n.Servico.CodigoPais = 1058;
        n.Servico.MunicipioIncidencia = codMun.toInt();
    }
    if (prov == QLatin1String("pronimv2") || prov == QLatin1String("coplan")) {
        if (prov == QLatin1String("pronimv2"))
            n.Servico.CodigoPais = 1058;
        n.Servico.MunicipioIncidencia = codMun.toInt();
    }
    if (prov == QLatin1String("simpliss")) {
        auto& item = n.Servico.ItemServico.Add();
        item.Descricao = s("MÃO DE OBRA");
        item.Quantidade = decimalModuloNFSe(1);
        item.ValorUnitario = v.ValorServicos;
        item.ValorTotal = v.ValorServicos;
    }
    if (prov == QLatin1String("issdsf")) {
        n.OutrasInformacoes = n.Servico.Discriminacao;
        const int trib = codigoModuloNFSe(rps, "CM_TRIB_UTA_CAO");
        if (trib >= 0 && trib <= 8)
            n.Servico.Tributacao = static_cast<zvnfs::TTributacao>(trib);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT FROM TAB_SVC_OS "
                                                   "WHERE CM_COD_OS = ? ORDER BY CM_TER_CRO, CM_COD_SOS"),
                                    {ModuloNFSeComum::InteiroCol(rps, "CM_COD_OS")});
        while (q.next()) {
            auto& item = n.Servico.ItemServico.Add();
            item.Descricao = q.value(0).toString();
            item.Quantidade = decimalModuloNFSe(q.value(1).toDouble());
            item.ValorUnitario = decimalModuloNFSe(q.value(2).toDouble());
            item.ValorTotal = decimalModuloNFSe(q.value(3).toDouble());
        }
    }

    if (!bDestinatario)
        return;
    zvnfs::TDadosTomador& t = n.Tomador;
    // The insurer, when there is one, after the customer: its values win, the customer's e-mail
    // stays when the insurer has none.
    auto preenche = [&](const ModuloNFSeComum::TColunasTomador& c, const QSqlRecord& r, bool cliente) {
        t.IdentificacaoTomador.CpfCnpj = semPontuacaoModuloNFSe(ModuloNFSeComum::TextoCol(r, c.doc));
        t.IdentificacaoTomador.InscricaoMunicipal.clear();
        if (cliente)
            t.IdentificacaoTomador.InscricaoMunicipal = prov == QLatin1String("issnet")
                                                            ? ModuloNFSeComum::TextoCol(r, "CM_CCM_CLI")
                                                            : semPontuacaoModuloNFSe(ModuloNFSeComum::TextoCol(r, "CM_CCM_CLI"));
        t.RazaoSocial = nomeTomador;
        t.Endereco.Endereco = ModuloNFSeComum::TextoCol(r, c.endereco);
        t.Endereco.Numero = ModuloNFSeComum::TextoCol(r, c.numero);
        t.Endereco.Complemento = ModuloNFSeComum::TextoCol(r, c.complemento);
        t.Endereco.Bairro = ModuloNFSeComum::TextoCol(r, c.bairro);
        t.Endereco.CodigoMunicipio = ModuloNFSeComum::TextoCol(r, c.municipio);
        t.Endereco.UF = ModuloNFSeComum::TextoCol(r, c.uf);
        t.Endereco.CEP = ModuloNFSeComum::TextoCol(r, c.cep);
        if (!cliente || prov != QLatin1String("pronimv2"))
            t.Endereco.CodigoPais = 1058;
        // A taker abroad (state "EX"), customer or insurer: the country and the city as its register
        // keeps them.
        if (EnderecoExterior::Eh(ModuloNFSeComum::TextoCol(r, c.uf))) {
            const QString pais = ModuloNFSeComum::TextoCol(r, "CM_COD_PAIS").trimmed();
            bool ok = false;
            const int iPais = pais.toInt(&ok);
            if (ok && iPais > 0 && iPais != 1058) {
                t.Endereco.CodigoPais = iPais;
                t.Endereco.xPais =
                    Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_PAIS FROM TAB_CAD_PAIS WHERE CM_COD_IBGE = ?"), {pais})
                        .toString()
                        .trimmed();
            }
            t.Endereco.xMunicipio = ModuloNFSeComum::TextoCol(r, c.cidade).trimmed();
            // What the national standard takes: the country by its letters, the city and province
            // abroad, the tax number as typed (letters, blanks and dashes are part of it) or why none.
            t.Endereco.CodigoPaisISO = ModuloNFSeComum::TextoCol(r, "CM_PAIS_ISO").trimmed().toUpper();
            if (const QString cidade = ModuloNFSeComum::TextoCol(r, "CM_CID_EXT").trimmed(); !cidade.isEmpty())
                t.Endereco.xMunicipio = cidade;
            t.Endereco.xEstadoExterior = ModuloNFSeComum::TextoCol(r, "CM_EST_EXT").trimmed();
            t.IdentificacaoTomador.NifExterior = ModuloNFSeComum::TextoCol(r, c.doc).trimmed();
            t.IdentificacaoTomador.CodNaoNif = ModuloNFSeComum::TextoCol(r, "CM_NAO_NIF").trimmed();
        }
        const bool ie = !cliente || prov == QLatin1String("equiplano")
                        || (!ModuloNFSeComum::TextoCol(r, c.ie).trimmed().isEmpty() && ModuloNFSeComum::TextoCol(r, "CM_PES_SOA") == QLatin1String("J"));
        if (ie)
            t.IdentificacaoTomador.InscricaoEstadual = ModuloNFSeComum::TextoCol(r, c.ie);
        const QString fone = semPontuacaoModuloNFSe(ModuloNFSeComum::TextoCol(r, c.telefone)).remove(QLatin1Char(' '));
        if (!cliente)
            t.Contato.Telefone = ModuloNFSeComum::TextoCol(r, c.telefone);
        else if (!fone.isEmpty())
            t.Contato.Telefone = infisc ? fone : ModuloNFSeComum::TextoCol(r, c.telefone);
        if (!ModuloNFSeComum::TextoCol(r, "CM_MAIL_SPED").trimmed().isEmpty())
            t.Contato.Email = ModuloNFSeComum::TextoCol(r, "CM_MAIL_SPED");
        else if (!ModuloNFSeComum::TextoCol(r, c.email).trimmed().isEmpty())
            t.Contato.Email = ModuloNFSeComum::TextoCol(r, c.email);
    };
    if (iCodCli > 0 && !cli.isEmpty())
        preenche(ModuloNFSeComum::kTomadorCliente, cli, true);
    if (iCodSeg > 0 && !seg.isEmpty())
        preenche(ModuloNFSeComum::kTomadorSeguradora, seg, false);
    if (prov == QLatin1String("equiplano"))
        t.Endereco.xPais = QStringLiteral("BRASIL");
}

void TFrmModuloNFSe::PreencheNota(zvnfs::TNFSe& n, int iCodRPS, bool bDestinatario)
{
    m_p.AbreAut();
    QString sDescImp;
    preencheNota(n, ModuloNFSeComum::Rps(m_p, iCodRPS), CarregaConfigNFSeZv(m_p.DBAUTO()), bDestinatario, sDescImp);
}

namespace {

// An A1 certificate the folder's files do not yield with the password the component holds (the
// settings' one, read as the module was loaded): the engine would say only that it is not found,
// so the password is named, before anything is sent, as every family names it.
void confereSenhaCertModuloNFSe(const TConfigNFSeZv& cfg, const QByteArray& senha)
{
    TCertificadoNFSe c;
    c.sNumSerie = cfg.sNumSerie.trimmed();
    c.bA3 = cfg.sTipoCert.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0;
    c.senha = senha;
    const QString recusa = CertificadoNFSe::SenhaNaoAbre(c, true);
    if (!recusa.isEmpty())
        throw zvnfs::EZvNFSeException(recusa);
}

} // namespace

QString TFrmModuloNFSe::RecusaDoEnvio(int iCodRPS)
{
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    if (rps.isEmpty())
        return {};
    // An order cancelled after its RPS was prepared has no service left to invoice: its note
    // would outlive it, on either road.
    if (const QString r = OrdemRpsZv::RecusaOrdemCancelada(m_p, ModuloNFSeComum::InteiroCol(rps, "CM_COD_OS")); !r.isEmpty())
        return r;
    // The RPS is dated when it is first sent: one prepared while PIS and COFINS were withheld and
    // sent after their extinction would declare them, and a net value short by them, in every
    // family's layout.
    const QDate emissao = rps.value(QStringLiteral("CM_DAT_EMI")).toDate();
    return ValoresPagosNFSe::RecusaPisCofinsExtintos(emissao.isValid() ? emissao : m_p.DataServidor(),
                                                     TCentavos::DeColuna(rps.value(QStringLiteral("CM_VAL_PIS"))),
                                                     TCentavos::DeColuna(rps.value(QStringLiteral("CM_VAL_COFINS"))));
}

bool TFrmModuloNFSe::EnviarRPS(int iCodRPS, bool bDestinatario)
{
    if (!m_configurado)
        throw zvnfs::EZvNFSeException(s("O módulo de NFS-e não está configurado: selecione o certificado digital nas "
                                 "configurações da NFS-e."));
    if (const QString recusa = RecusaDoEnvio(iCodRPS); !recusa.isEmpty())
        throw zvnfs::EZvNFSeException(recusa);
    if (m_nacional)
        return m_nacional->Envia(iCodRPS, bDestinatario);
    m_janelas.Progresso(QStringLiteral("ENVIANDO LOTE RPS"));
    const TFimProgressoNFSe fecha{m_janelas};
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    if (rps.isEmpty())
        return false;
    m_p.AbreAut();
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    confereSenhaCertModuloNFSe(cfg, e.Configuracoes().Certificados().GetSenha());
    e.NotasFiscais().Clear();
    const QString lote = ModuloNFSeComum::TextoCol(rps, "CM_NUM_LOTE").trimmed();
    e.NotasFiscais().NumeroLote = lote;
    e.NotasFiscais().Transacao = true;
    zvnfs::NotaFiscal& nota = e.NotasFiscais().Add();
    QString sDescImp;
    preencheNota(nota.NFSe(), rps, cfg, bDestinatario, sDescImp);
    m_janelas.FimProgresso();

    const bool sincrono =
        sProvedor == QLatin1String("isse") || sProvedor == QLatin1String("pvh") || sProvedor == QLatin1String("coplan");
    QSqlDatabase db = m_p.DBAUTO();
    // The lote the provider took is recorded across a restart of the database server: left
    // prepared, the next press would send the RPS again and be refused as already sent.
    const auto gravaEnviado = [&](const QString& sProtocolo) {
        TUnitOfWork::GravaAtravesDoCorte(db, [&] {
            // Only a row still prepared or sent: one another station saw issued meanwhile keeps it.
            MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRPS, TTransicaoRpsNFSe::Recebimento,
                                          {QStringLiteral("CM_DESC_IMP = ?"), QStringLiteral("CM_NUM_PROT = ?")}, {sDescImp, sProtocolo});
        });
    };
    bool aceito = false;
    try {
        aceito = sincrono ? e.EnviarSincrono(lote, false) : e.Enviar(lote, false);
    } catch (...) {
        // A request that may have reached the provider and got no verdict: the RPS is sent, its
        // outcome unknown (it may be issued), without a protocol, until it is consulted.
        const zvnfs::TNFSeWebService& op = sincrono ? static_cast<const zvnfs::TNFSeWebService&>(e.WebServices().EnviarSincrono())
                                             : static_cast<const zvnfs::TNFSeWebService&>(e.WebServices().EnviarLoteRPS());
        if (op.SemResposta())
            gravaEnviado(QString());
        throw;
    }
    if (!aceito)
        return false;
    if (!sincrono) {
        gravaEnviado(e.WebServices().EnviarLoteRPS().Protocolo);
        return true;
    }
    // An answer at once: "EM" only with the note's number and its XML; otherwise the row is sent
    // ("EV") and the provider's messages are shown.
    zvnfs::TNFSeEnviarSincrono& op = e.WebServices().EnviarSincrono();
    const zvnfs::TRetornoNFSe* ret = op.RetornoNFSe();
    gravaEnviado(op.Protocolo);
    TRetornoNFSeZv caixa;
    caixa.sTitulo = QStringLiteral("STATUS DO LOTE: NFS-e");
    if (ret && ret->ListaNFSe.CompNFSe.Count() > 0 && !ret->ListaNFSe.CompNFSe[0].NFSe.Numero.trimmed().isEmpty()
        && !ret->ListaNFSe.CompNFSe[0].NFSe.XML.isEmpty()) {
        const zvnfs::TNFSe& nf = ret->ListaNFSe.CompNFSe[0].NFSe;
        const QString link = e.LinkNFSe(nf.Numero.toLongLong(), nf.CodigoVerificacao);
        ModuloNFSeComum::GravaEmitida(m_p, iCodRPS, nf.Numero, link, xmlUtf8ModuloNFSe(nf.XML), op.Protocolo);
        caixa.paineis << s("Número da NFS-e: ") + nf.Numero << QStringLiteral("Situação: EMITIDA")
                      << QStringLiteral("Link da NFS-e: ") + link;
    } else {
        caixa.paineis << s("Situação: ENVIADO");
        if (ret)
            caixa.paineis << ModuloNFSeComum::LinhasMensagens(ret->ListaNFSe.MsgRetorno);
    }
    m_janelas.Retorno(caixa);
    return true;
}

QString TFrmModuloNFSe::examinaNota(int iCodRPS, const zvnfs::TRetornoNFSe* ret, const QByteArray& resposta, QStringList& linhas,
                                    bool bConsultaLote)
{
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    const QStringList msgs = ret ? ModuloNFSeComum::LinhasMensagens(ret->ListaNFSe.MsgRetorno) : QStringList();
    if (!ret || ret->ListaNFSe.CompNFSe.Count() == 0) {
        linhas << msgs;
        return QStringLiteral("ERRO");
    }
    m_p.AbreAut();
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    // Only this RPS's note settles it: a reply that lists another RPS's notes leaves it as it is.
    const int i = notaDoRpsModuloNFSe(*ret, rps);
    if (i < 0) {
        linhas << s("O provedor não devolveu a NFS-e do RPS %1.").arg(ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed()) << msgs;
        return QStringLiteral("ERRO");
    }
    const zvnfs::TNFSe& nf = ret->ListaNFSe.CompNFSe[i].NFSe;
    const QString marca = QStringLiteral("NOTA CANCELADA EM:");
    const bool canceladaAbaco =
        bConsultaLote && sProvedor == QLatin1String("abaco") && nf.OutrasInformacoes.contains(marca);
    if (canceladaAbaco || nf.Status == zvnfs::TnfseStatusRPS::srCancelado) {
        MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kZv, iCodRPS, TTransicaoRpsNFSe::Cancelamento);
        linhas << s("Número da NFS-e: ") + nf.Numero << QStringLiteral("Situação: CANCELADA");
        if (canceladaAbaco) {
            const int p = nf.OutrasInformacoes.indexOf(marca) + marca.size() + 1;
            linhas << QStringLiteral("Data/Hora Cancelmento: ") + nf.OutrasInformacoes.mid(p).trimmed();
        } else {
            linhas << QStringLiteral("Data/Hora Cancelmento: ") + ModuloNFSeComum::DataHora(nf.NfseCancelamento.DataHora)
                   << QStringLiteral("Motivo Cancelmento: ") + nf.MotivoCancelamento;
        }
        linhas << msgs;
        return Codigo(TSituacaoRps::Cancelado);
    }
    QString numero = nf.Numero.trimmed();
    QString codigo = nf.CodigoVerificacao;
    if (bConsultaLote && (sProvedor == QLatin1String("tiplan") || sProvedor == QLatin1String("recife")))
        codigo = TDMPrincipal::LimpaString(codigo);
    // The reader keeps the note's text in the 8-bit code page; stored, it is UTF-8 as sent.
    QByteArray xml = xmlUtf8ModuloNFSe(nf.XML);
    QString link;
    if (xml.isEmpty() && bConsultaLote) {
        // The note as the reply holds it, from its opening element to its end.
        const int ini = resposta.indexOf("<Nfse");
        const int fim = resposta.indexOf("</Nfse>", ini < 0 ? 0 : ini);
        if (ini >= 0 && fim > ini)
            xml = resposta.mid(ini, fim - ini + 7);
        if (sProvedor == QLatin1String("betha"))
            link = nf.OutrasInformacoes.trimmed();
    } else {
        link = e.LinkNFSe(numero.toLongLong(), codigo);
    }
    // Issued only with the note's number and its XML (a reply that lists an empty note is not).
    if (numero.isEmpty() || xml.isEmpty()) {
        linhas << msgs;
        return QStringLiteral("ERRO");
    }
    // Never "issued" over data the provider did not issue (the RPS changed after a send whose
    // answer was lost): the user is told what differs and the row keeps its state.
    const QStringList diferencas = diferencasNota(rps, nf);
    if (!diferencas.isEmpty()) {
        const QString aviso = DesfechoEnvioNFSe::AvisoDiferencas(numero, diferencas,
                                                                 TabelasRpsNFSe::kZv.Texto(ModuloNFSeComum::TextoCol(rps, "CM_SITU_RPS").trimmed()));
        m_msg.Aviso(aviso, kAviso);
        linhas << s("Número da NFS-e: ") + numero << s("Situação: DADOS DIFERENTES DOS GRAVADOS") << diferencas << msgs;
        return QStringLiteral("ERRO");
    }
    // A link that is no web address is kept as text, never opened.
    const QUrl url(link);
    if (!link.isEmpty() && !(url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))))
        link.clear();
    ModuloNFSeComum::GravaEmitida(m_p, iCodRPS, numero, link, xml, QString());
    linhas << s("Número da NFS-e: ") + numero << QStringLiteral("Situação: EMITIDA")
           << s("Código de Verificação: ") + codigo << QStringLiteral("Link da NFS-e: ") + link << msgs;
    return Codigo(TSituacaoRps::Emitido);
}

QString TFrmModuloNFSe::ConsultaLote(int iCodRPS)
{
    if (!m_configurado)
        return {};
    if (m_nacional)
        return m_nacional->Consulta(iCodRPS);
    zvnfs::TZvNFSe& e = *m_zvNFSe;
    m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE RPS"));
    m_p.AbreAut();
    const QSqlRecord rps = ModuloNFSeComum::Rps(m_p, iCodRPS);
    const QString protocolo = ModuloNFSeComum::TextoCol(rps, "CM_NUM_PROT").trimmed();
    const QString lote = sProvedor == QLatin1String("issdsf") ? protocolo : ModuloNFSeComum::TextoCol(rps, "CM_NUM_LOTE").trimmed();
    // Infisc has no batch consult: its note carries the number the shop gave it (the RPS's), so
    // the note is asked by that number, series and day of issue.
    const bool infisc = sProvedor == QLatin1String("infisc") || sProvedor == QLatin1String("infisc-v11");
    zvnfs::TNFSeWebService& op = infisc ? static_cast<zvnfs::TNFSeWebService&>(e.WebServices().ConsNFSe())
                                 : static_cast<zvnfs::TNFSeWebService&>(e.WebServices().ConsLote());
    const QDate emissao = rps.value(QStringLiteral("CM_DAT_EMI")).toDate();
    const QDateTime dia(emissao.isValid() ? emissao : m_p.DataHoraServidor().date(), QTime(0, 0));
    int tentativas = 0;
    QString falha;
    for (;;) {
        bool ok = false;
        falha.clear();
        try {
            ok = infisc ? e.ConsultarNFSe(dia, dia, ModuloNFSeComum::TextoCol(rps, "CM_NUM_RPS").trimmed(), 1, {}, {}, {}, {}, {},
                                          ModuloNFSeComum::TextoCol(rps, "CM_SER_IE").trimmed())
                        : e.ConsultarLoteRps(lote, protocolo);
        } catch (const std::exception& x) {
            ok = false; // the batch is not processed yet, or the consult got no answer
            falha = TZvDFe::MensagemDe(x);
        }
        if (ok)
            break;
        const zvnfs::TRetornoNFSe* ret = op.RetornoNFSe();
        const QStringList linhas = ret ? ModuloNFSeComum::LinhasMensagens(ret->ListaNFSe.MsgRetorno) : QStringList();
        if (!linhas.isEmpty()) {
            m_janelas.FimProgresso();
            m_janelas.Retorno({QStringLiteral("CONSULTA DE LOTE: NFS-e"), linhas});
            return {};
        }
        ++tentativas;
        if (tentativas >= 2
            && !m_msg.Pergunta(s("Alguns provedores podem demorar para processar o RPS.\rCaso não efetue a "
                                           "consulta, não será possível imprimir a NFS-e.\rDeseja tentar consultar "
                                           "novamente?"),
                                         kPergunta)) {
            m_janelas.FimProgresso();
            if (!falha.isEmpty())
                m_janelas.Retorno({QStringLiteral("CONSULTA DE LOTE: NFS-e"), {falha}});
            return {};
        }
        ContagemProcessandoNFSeZv(m_janelas);
        m_janelas.Progresso(QStringLiteral("CONSULTANDO LOTE RPS"));
    }
    m_janelas.FimProgresso();
    QStringList linhas;
    const QString r = examinaNota(iCodRPS, op.RetornoNFSe(), op.RetWS, linhas, true);
    m_janelas.Retorno({QStringLiteral("CONSULTA DE LOTE: NFS-e"), linhas});
    return r;
}

QString TFrmModuloNFSe::DevolveValorNode(const QString& sNode, const QString& sXML)
{
    const QStringList nomes = sNode.split(QLatin1Char('|'));
    QString texto = sXML;
    for (int i = 0; i + 1 < nomes.size(); ++i) {
        const int ini = texto.indexOf(QLatin1Char('<') + nomes[i]);
        if (ini < 0)
            return {};
        const QString fecho = QStringLiteral("</") + nomes[i] + QLatin1Char('>');
        const int fim = texto.indexOf(fecho, ini);
        texto = fim < 0 ? texto.mid(ini) : texto.mid(ini, fim - ini + fecho.size());
    }
    const QString ultimo = nomes.last();
    const QString abre = QLatin1Char('<') + ultimo + QLatin1Char('>');
    const int ini = texto.indexOf(abre);
    if (ini < 0)
        return {};
    QString resto = texto.mid(ini);
    if (resto.trimmed().isEmpty())
        return {};
    resto = resto.mid(resto.indexOf(QLatin1Char('>')) + 1);
    const int fim = resto.indexOf(QLatin1String("</"));
    return fim < 0 ? resto : resto.left(fim);
}

QString TFrmModuloNFSe::DevolveSituacaoLote(const QString& sSituacao) const
{
    bool ok = false;
    const int codigo = sSituacao.trimmed().toInt(&ok);
    if (!ok)
        return s("Não foi possível definir");
    const zvnfs::TnfseProvedor p = m_zvNFSe->Configuracoes().Geral().Provedor();
    if (p == zvnfs::TnfseProvedor::proEquiplano || p == zvnfs::TnfseProvedor::proEL) {
        const bool el = p == zvnfs::TnfseProvedor::proEL;
        switch (codigo) {
        case 1: return QStringLiteral("Aguardando processamento");
        case 2: return s("Não Processado, lote com erro");
        case 3: return el ? QStringLiteral("Lote Processado com avisos") : QStringLiteral("Lote Processado com sucesso");
        case 4: return el ? QStringLiteral("Lote Processado com sucesso") : QStringLiteral("Lote Processado com avisos");
        default: return {};
        }
    }
    switch (codigo) {
    case 2: return s("Lote não Processado.");
    case 3: return QStringLiteral("Lote Processado com Erro.");
    case 4: return QStringLiteral("Lote Processado com Sucesso.");
    default: return s("Lote não Recebido.");
    }
}

void TFrmModuloNFSe::ChamaImpressao(const QString& sURL, bool bNavegador)
{
    const QUrl url(sURL.trimmed());
    const bool web = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (bNavegador) {
        if (!web || !m_janelas.AbreNavegador(url))
            m_msg.Aviso(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return;
    }
    if (AbrePaginaSistema)
        AbrePaginaSistema(web ? url.toString() : QString());
}
