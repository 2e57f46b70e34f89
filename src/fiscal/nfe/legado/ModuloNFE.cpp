// The older emitter: an engine of its own, set up from the settings the emission module keeps,
// for the three jobs the control lists still hand it. Its resend sends only the document it is
// given, from the signed bytes stored with it and through a scratch file of its own, and asks
// the authority about the key first, so that a document is never sent twice.
#include "fiscal/nfe/legado/ModuloNFE.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/comum/ConfigNFe.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "printouts/DANFeRave.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/IniNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/TrocaCertificadoNFe.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "dfe/nfe/ConsReciNFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <iterator>
#include <utility>

using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;
using zvConversao::TpcnTipoImpressao;

TFrmModuloNFE* FrmModuloNFE = nullptr;

namespace {

// The emission types by the settings' position: Normal, Contingência, SCAN, DPEC, FSDA, SVC-AN,
// SVC-RS.
const TpcnTipoEmissao kFormasModuloNFE[] = {TpcnTipoEmissao::teNormal, TpcnTipoEmissao::teContingencia,
                                            TpcnTipoEmissao::teSCAN,   TpcnTipoEmissao::teDPEC,
                                            TpcnTipoEmissao::teFSDA,   TpcnTipoEmissao::teSVCAN,
                                            TpcnTipoEmissao::teSVCRS};

// The progress window over a step, closed however the step ends.
class TProgressoModuloNFE {
public:
    explicit TProgressoModuloNFE(const QString& sTexto)
    {
        m_janela.SetMensagem(sTexto);
        m_janela.show();
        m_janela.repaint();
    }
    ~TProgressoModuloNFE() { m_janela.close(); }
    TProgressoModuloNFE(const TProgressoModuloNFE&) = delete;
    TProgressoModuloNFE& operator=(const TProgressoModuloNFE&) = delete;

private:
    TFrmMsgNFE m_janela;
};


// The text of the first <tag> inside the first <grupo ...> element of xml; empty when absent.
QString valorNoGrupoModuloNFE(const QByteArray& xml, const QByteArray& grupo, const QByteArray& tag)
{
    const qsizetype de = xml.indexOf("<" + grupo);
    if (de < 0)
        return {};
    const qsizetype abre = xml.indexOf("<" + tag + ">", de);
    const qsizetype fecha = abre < 0 ? -1 : xml.indexOf("</" + tag + ">", abre);
    if (fecha < 0)
        return {};
    const qsizetype ini = abre + tag.size() + 2;
    return QString::fromUtf8(xml.mid(ini, fecha - ini)).trimmed();
}

// The NFe element of a stored text (an NFe or an nfeProc), as it stands; empty when it has none.
QByteArray elementoNFeModuloNFE(const QByteArray& xml)
{
    qsizetype de = xml.indexOf("<NFe ");
    if (de < 0)
        de = xml.indexOf("<NFe>");
    const qsizetype ate = de < 0 ? -1 : xml.indexOf("</NFe>", de);
    return ate < 0 ? QByteArray() : xml.mid(de, ate + 6 - de);
}

// What the resend reads of the document and its batch row.
struct TDocumentoModuloNFE {
    int iTipEmi = 0;
    QByteArray xml; // the stored text, by the emission type's column
    bool bLote = false;
    int iCodLote = 0;
    qint64 iIdLote = 0;
};

TDocumentoModuloNFE leDocumentoModuloNFE(const QSqlDatabase& db, int iCodDanfe)
{
    TDocumentoModuloNFE d;
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_TIP_EMI, CM_XML_ENTRG, CM_XML_SCAN, CM_XML_DPEC FROM TAB_CAB_DANFE "
                                               "WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (!q.next())
        throw TErroBanco(s("A NF-e de código %1 não foi encontrada.").arg(iCodDanfe));
    d.iTipEmi = q.value(0).toInt();
    d.xml = q.value(XmlGuardadoNFe::Coluna(d.iTipEmi)).toByteArray();
    QSqlQuery l = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_LOTE, CM_ID_LOTE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? "
                                               "ORDER BY CM_COD_LOTE"),
                                {iCodDanfe});
    if (l.next()) {
        d.bLote = true;
        d.iCodLote = l.value(0).toInt();
        d.iIdLote = l.value(1).isNull() ? 0 : static_cast<qint64>(l.value(1).toDouble());
    }
    return d;
}

} // namespace

TFrmModuloNFE::TFrmModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent)
    : QObject(parent), m_principal(principal), m_mensagens(mensagens), m_nfe(std::make_unique<TZvNFe>()),
      m_danfe(std::make_unique<VEZEzUZaVOVOROvazOR>()), m_temp(std::make_unique<QTemporaryDir>())
{
    setObjectName(QStringLiteral("FrmModuloNFE"));
    // The engine's starting choices: no wait before the first receipt poll, the alert format of
    // the older emitter, no QR code written into NFC-e, SP (the engine's own line-break substitute, "|", stays).
    TConfiguracoesNFe& c = m_nfe->Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    c.Geral().IncluirQRCodeXMLNFCe = false;
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().AguardarConsultaRet = 0;

    VEZEzUZaVOVOROvazOR& d = *m_danfe;
    d.SetZvNFe(m_nfe.get());
    d.MostrarPreview = true;
    d.MostrarStatus = true;
    d.NumCopias = 1;
    d.ImprimirDescPorc = false;
    d.ImprimirTotalLiquido = true;
    d.MargemInferior = 0.8;
    d.MargemSuperior = 0.8;
    d.MargemEsquerda = 0.6;
    d.MargemDireita = 0.51;
    d.CasasDecimais.Set_qCom(2);
    d.CasasDecimais.Set_vUnCom(2);
    d.ExibirResumoCanhoto = true;
    d.FormularioContinuo = false;
    d.TamanhoFonte_DemaisCampos = 10;
    d.ProdutosPorPagina = 0;
    d.ImprimirDetalhamentoEspecifico = true;
    d.NFeCancelada = false;
    d.EspessuraBorda = 1;
    d.TamanhoFonte_ANTT = 10;
    d.Sistema = QStringLiteral("Quellox");
    d.SetPathPDF(m_temp->path());

    const QString sXML = Instalacao::Arquivo(QStringLiteral("XML"));
    for (const char* pasta : {"", "ENVIADAS", "AUTORIZADAS", "CANCELADAS", "DENEGADAS", "EXCLUIDAS", "CARTACORRECAO"})
        QDir().mkpath(sXML + QLatin1Char('/') + QLatin1String(pasta));
    LerConfiguracao();
}

TFrmModuloNFE::~TFrmModuloNFE()
{
    // The printer goes before the engine it is linked to.
    m_danfe.reset();
}

void TFrmModuloNFE::LerConfiguracao()
{
    const TIniNFe ini(TFrmNovoModuloNFE::ArquivoIni());
    const TConfigNFe cfg = CarregaConfigNFe(m_principal.DBAUTO());
    TConfiguracoesNFe& c = m_nfe->Configuracoes();
    TDFeSSL& ssl = m_nfe->SSL();
    const QString cert = QStringLiteral("Certificado"), geral = QStringLiteral("Geral"), ws = QStringLiteral("WebService"),
                  proxy = QStringLiteral("Proxy");

    // The certificate as the emission module finds it: by serial in this computer's store, the
    // password held by the settings row only (the ini file never carries it).
    QString sSerie = ini.LeTexto(cert, QStringLiteral("NumSerie"));
    if (sSerie.trimmed().isEmpty())
        sSerie = CertificadosNFe::ExisteCertIni() ? CertificadosNFe::SerieCertIni() : cfg.sNumSerie;
    c.Geral().SetSSLCryptLib(cryWinCrypt);
    ssl.PastaCertificados = CertificadosNFe::PastaCertificados();
    ssl.ModuloPKCS11 = CertificadosNFe::ModuloPKCS11();
    c.Certificados().SetNumeroSerie(sSerie.trimmed());
    c.Certificados().SetSenha(cfg.sSenhaCert.toUtf8());
    ssl.ArquivoCertificadosConfiaveis = Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();

    const int iForma = ini.LeInteiro(geral, QStringLiteral("FormaEmissao"), 0);
    c.Geral().SetFormaEmissao(iForma >= 0 && iForma < int(std::size(kFormasModuloNFE)) ? kFormasModuloNFE[iForma]
                                                                                        : TpcnTipoEmissao::teNormal);
    c.Geral().Salvar = ini.LeBooleano(geral, QStringLiteral("Salvar"), true);
    c.Geral().SetModeloDF(TpcnModeloDF::moNFe);
    c.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
    c.Arquivos().SetPathSalvar(Instalacao::Arquivo(QStringLiteral("Logs")));
    c.Arquivos().SetPathSchemas(Instalacao::Arquivo(QStringLiteral("Schemas")));
    c.Arquivos().SetIniServicos(Instalacao::Arquivo(QStringLiteral("ZvNFeServicos.ini")));

    c.WebServices().SetUF(ini.LeTexto(ws, QStringLiteral("UF"), QStringLiteral("SP")));
    c.WebServices().SetAmbiente(ini.LeInteiro(ws, QStringLiteral("Ambiente"), 0) == 1 ? TpcnTipoAmbiente::taHomologacao
                                                                                      : TpcnTipoAmbiente::taProducao);
    c.WebServices().Visualizar = ini.LeBooleano(ws, QStringLiteral("Visualizar"), false);
    c.WebServices().SetProxyHost(ini.LeTexto(proxy, QStringLiteral("Host")));
    c.WebServices().SetProxyPort(ini.LeTexto(proxy, QStringLiteral("Porta")));
    c.WebServices().SetProxyUser(ini.LeTexto(proxy, QStringLiteral("User")));
    c.WebServices().SetProxyPass(ini.LeTexto(proxy, QStringLiteral("Pass")));

    m_danfe->TipoDANFE = ini.LeInteiro(geral, QStringLiteral("DANFE"), 0) == 1 ? TpcnTipoImpressao::tiPaisagem
                                                                             : TpcnTipoImpressao::tiRetrato;
    m_danfe->Logo = ini.LeTexto(geral, QStringLiteral("LogoMarca"));
}

QString TFrmModuloNFE::DescobreChave(const QString& sRecibo)
{
    QString sPalavra;
    {
        TProgressoModuloNFE progresso(s("Verificando NFE no SEFAZ"));
        bPesqChave = true;
        sPalavra = ConsultaLote(sRecibo);
    }
    if (sPalavra == DesfechoNFe::kAutorizado)
        return sChaveNFE;
    if (sPalavra == DesfechoNFe::kWait)
        m_mensagens.Aviso(s("Lote ainda não foi processado. Tente novamente"), kAviso);
    else if (sPalavra == DesfechoNFe::kNaoLocalizado)
        m_mensagens.Aviso(s("Lote não encontrado. Tente enviar a nota novamente."), kAviso);
    else if (sPalavra == DesfechoNFe::kFail)
        m_mensagens.Informacao(s("Consulte o lote novamente."), kAviso);
    else if (sPalavra == DesfechoNFe::kCorrigir)
        m_mensagens.Informacao(s("Falha ao consultar. Tente novamente."), kAviso);
    else if (sPalavra == DesfechoNFe::kDenegado)
        m_mensagens.Informacao(s("Denegado."), kAviso);
    return {};
}

QString TFrmModuloNFE::ConsultaLote(const QString& sRecibo)
{
    sStatusConsLote = QStringLiteral("0");
    TNFeRecibo& recibo = m_nfe->WebServices().Recibo();
    ExecutaNFeOuFalha(*m_nfe, s("Consultando Lote"), [&recibo, sRecibo](TZvNFe&) {
        recibo.SetRecibo(sRecibo);
        return recibo.Executar();
    });
    if (recibo.cStat != 104) {
        sStatusConsLote = QString::number(recibo.cStat);
        if (recibo.cStat == 105)
            return DesfechoNFe::kWait;
        if (recibo.cStat == 106)
            return DesfechoNFe::kNaoLocalizado;
        return DesfechoNFe::kFail;
    }
    const TProtNFeCollection& protocolos = recibo.NFeRetorno().ProtNFe;
    const int cStat = protocolos.Count() > 0 ? protocolos[0].cStat : 0;
    sStatusConsLote = QString::number(cStat);
    // The verdict by the one table of codes: 150 authorises too, every denial code denies.
    if (DesfechoNFe::Autoriza(cStat)) {
        sChaveNFE = zvAuxiliar::CaracteresDaChave(protocolos[0].chNFe);
        bPesqChave = false;
        return DesfechoNFe::kAutorizado;
    }
    if (DesfechoNFe::Denega(cStat))
        return DesfechoNFe::kDenegado;
    if (cStat == 204)
        return DesfechoNFe::kDuplicidade;
    return DesfechoNFe::kCorrigir;
}

QString TFrmModuloNFE::ProtocoloAutorizacao(int iCodDanfe)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TProgressoModuloNFE progresso(s("Consultando NFE"));
    const TDocumentoModuloNFE doc = leDocumentoModuloNFE(db, iCodDanfe);
    if (!doc.bLote)
        throw EZvNFeException(s("A NF-e não possui lote: nada foi enviado."));

    // This document's signed bytes, through this emitter's own scratch file.
    const QString sArquivo = QDir(m_temp->path()).filePath(QStringLiteral("TempXML.XML"));
    {
        QSaveFile f(sArquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(doc.xml) != doc.xml.size() || !f.commit())
            throw EZvNFeException(s("Não foi possível gravar o arquivo ") + sArquivo);
    }
    QFile lido(sArquivo);
    if (!lido.open(QIODevice::ReadOnly))
        throw EZvNFeException(s("Não foi possível ler o arquivo ") + sArquivo);
    const QByteArray xml = elementoNFeModuloNFE(lido.readAll());
    const QString sChave = XmlGuardadoNFe::ChaveDoXml(QString::fromUtf8(xml));
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    if (xml.isEmpty() || sChave.isEmpty())
        throw EZvNFeException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));

    // The key first: a document the authority already holds goes no second time, and an
    // authorisation it gave is recorded here.
    TNFeConsulta& consulta = m_nfe->WebServices().Consulta();
    ExecutaNFeOuFalha(*m_nfe, s("Consultando NFE"), [&consulta, sChave](TZvNFe&) {
        consulta.SetNFeChave(sChave);
        consulta.Executar();
        return true;
    });
    const TProcNFe& prot = consulta.protNFe();
    if (DesfechoNFe::PalavraDoProtocolo(prot.cStat) != DesfechoNFe::kNaoLocalizado) {
        if (DesfechoNFe::Autoriza(prot.cStat) && FrmNovoModuloNFE) {
            TProtocoloAutorizacao p;
            p.nProt = prot.nProt;
            p.tpAmb = zvConversao::TipoAmbienteToStr(prot.tpAmb);
            p.verAplic = prot.verAplic;
            p.chNFe = zvAuxiliar::CaracteresDaChave(prot.chNFe.isEmpty() ? sChave : prot.chNFe);
            p.digVal = prot.digVal;
            p.cStat = prot.cStat;
            p.xMotivo = prot.xMotivo;
            p.alertas = prot.Alertas;
            p.dhRecbto = QDateTime::fromString(valorNoGrupoModuloNFE(consulta.RetWS, "protNFe", "dhRecbto"), Qt::ISODate);
            FrmNovoModuloNFE->GravaAutorizacao(iCodDanfe, p);
        }
        return {};
    }

    NotaFiscal& nota = notas.Add();
    nota.LerXML(xml);
    nota.SetXMLAssinado(xml);
    sNumRecibo.clear();
    bPesqRecibo = true;
    const auto fim = qScopeGuard([this] { bPesqRecibo = false; });
    // The receipt is kept as soon as it comes: a poll that runs out still leaves it.
    TWebServices& servicos = m_nfe->WebServices();
    servicos.AoReceberRecibo = [this](const TNFeRecepcao& env) { sNumRecibo = env.Recibo(); };
    const auto semGancho = qScopeGuard([&servicos] { servicos.AoReceberRecibo = nullptr; });
    QString sErro;
    {
        TExecucaoNFe execucao(*m_nfe);
        const qint64 iIdLote = doc.iIdLote;
        ExecutaComProgressoNFe(execucao, s("Enviando lote NF-E"),
                               [iIdLote](TZvNFe& nfe) { return nfe.WebServices().Envia(QString::number(iIdLote), false); }, &sErro);
    }
    if (sNumRecibo.trimmed().isEmpty())
        sNumRecibo = servicos.Enviar().Recibo();

    if (!sNumRecibo.trimmed().isEmpty()) {
        TUnitOfWork uow(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = ? WHERE CM_COD_LOTE = ?"),
                       {sNumRecibo.trimmed().toLongLong(), doc.iCodLote});
        uow.Confirma();
    } else if (!servicos.Enviar().RespostaAssincrona() && servicos.Enviar().cStat != 0) {
        // Answered at once (a batch of one): no receipt, and the one kept was of the earlier
        // batch the authority never had; the list consults this document by its key.
        TUnitOfWork uow(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = NULL WHERE CM_COD_LOTE = ?"), {doc.iCodLote});
        uow.Confirma();
    }
    if (!sErro.isEmpty() && sNumRecibo.trimmed().isEmpty())
        throw EZvNFeException(sErro);
    // The DANFE of a document that came back authorised, on the preview.
    for (int i = 0; i < notas.Count(); ++i)
        if (notas[i].Confirmada())
            notas[i].Imprimir();
    return {};
}

QString TFrmModuloNFE::DevolveChaveNFE(int iCodDanfe)
{
    const QString sArquivo = QDir(m_temp->path()).filePath(QStringLiteral("TempXML.XML"));
    QFile::remove(sArquivo);
    const TDocumentoModuloNFE doc = leDocumentoModuloNFE(m_principal.DBAUTO(), iCodDanfe);
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    if (doc.xml.trimmed().isEmpty())
        return {};
    {
        QSaveFile f(sArquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(doc.xml) != doc.xml.size() || !f.commit())
            throw EZvNFeException(s("Não foi possível gravar o arquivo ") + sArquivo);
    }
    if (!notas.LoadFromFile(sArquivo, false) || notas.Count() < 1)
        return {};
    return zvAuxiliar::CaracteresDaChave(notas[0].NFe().infNFe.ID);
}

TFrmModuloNFE& ModuloNFELegado(TDMPrincipal& principal, IMensagens& mensagens)
{
    if (!FrmModuloNFE)
        FrmModuloNFE = new TFrmModuloNFE(principal, mensagens);
    return *FrmModuloNFE;
}

void LiberaModuloNFELegado()
{
    delete std::exchange(FrmModuloNFE, nullptr);
}

namespace {
// The emitter holds the certificate it was made with: a check of a new one makes it again.
const bool moduloLegadoOuveCertificado = [] {
    TrocaCertificadoNFe::Registra(&LiberaModuloNFELegado);
    return true;
}();
} // namespace
