#pragma once
// Settings of the NFS-e engine. Nothing about a provider is in code: setting the municipality
// code loads the city's entry from the city list (Cidades.ini) and then the provider's file
// (addresses, envelope templates, namespaces, prefixes, signing switches, schema names) into the
// read-only records below, which the message builder, the web-service frame and the note list
// read. The shipped files are a read-only resource (":/nfse/"); PathIniCidades and
// PathIniProvedor point at another folder. Loading assigns each field as its key is read, so a
// load that stops at an error leaves the earlier fields loaded and the later ones as they were.
#include "dfe/componente/Configuracoes.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace zvnfs {

struct TConfigGeral {
    QString VersaoSoap, Prefixo2, Prefixo3, Prefixo4, Identificador, QuebradeLinha, RetornoNFSe, ProLinkNFSe,
        HomLinkNFSe, DadosSenha;
    bool UseCertificateHTTP = false;
};

struct TConfigNameSpace {
    QString Producao, Homologacao;
};

struct TConfigAssinar {
    bool RPS = false, Lote = false, URI = false, Recepcionar = false, ConsSit = false, ConsLote = false,
         ConsNFSeRps = false, ConsNFSe = false, Cancelar = false, RpsGerar = false, LoteGerar = false,
         RecSincrono = false, Substituir = false, AbrirSessao = false, FecharSessao = false;
};

struct TConfigXML {
    QString Layout, VersaoDados, VersaoXML, NameSpace;
    bool CabecalhoStr = false, DadosStr = false;
};

struct TConfigSchemas {
    bool Validar = false;
    QString DefTipos, Cabecalho, ServicoEnviar, ServicoConSit, ServicoConLot, ServicoConRps, ServicoConSeqRps,
        ServicoConNfse, ServicoCancelar, ServicoGerar, ServicoEnviarSincrono, ServicoSubstituir, ServicoAbrirSessao,
        ServicoFecharSessao;
};

struct TConfigSoapAction {
    QString Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
        AbrirSessao, FecharSessao;
};

struct TConfigURL {
    QString HomRecepcaoLoteRPS, HomConsultaLoteRPS, HomConsultaNFSeRPS, HomConsultaSitLoteRPS, HomConsultaSeqRPS,
        HomConsultaNFSe, HomCancelaNFSe, HomGerarNFSe, HomRecepcaoSincrono, HomSubstituiNFSe, HomAbrirSessao,
        HomFecharSessao;
    QString ProRecepcaoLoteRPS, ProConsultaLoteRPS, ProConsultaSeqRPS, ProConsultaNFSeRPS, ProConsultaSitLoteRPS,
        ProConsultaNFSe, ProCancelaNFSe, ProGerarNFSe, ProRecepcaoSincrono, ProSubstituiNFSe, ProAbrirSessao,
        ProFecharSessao;
};

struct TConfigEnvelope {
    QString CabecalhoMsg;
    QString Recepcionar;
    bool Recepcionar_IncluiEncodingCab = false, Recepcionar_IncluiEncodingDados = false,
         Recepcionar_CabecalhoStr = false, Recepcionar_DadosStr = false;
    QString ConsSit;
    bool ConsSit_IncluiEncodingCab = false, ConsSit_IncluiEncodingDados = false, ConsSit_CabecalhoStr = false,
         ConsSit_DadosStr = false;
    QString ConsLote;
    bool ConsLote_IncluiEncodingCab = false, ConsLote_IncluiEncodingDados = false, ConsLote_CabecalhoStr = false,
         ConsLote_DadosStr = false;
    QString ConsNFSeRps;
    bool ConsNFSeRps_IncluiEncodingCab = false, ConsNFSeRps_IncluiEncodingDados = false,
         ConsNFSeRps_CabecalhoStr = false, ConsNFSeRps_DadosStr = false;
    QString ConsNFSe;
    bool ConsNFSe_IncluiEncodingCab = false, ConsNFSe_IncluiEncodingDados = false, ConsNFSe_CabecalhoStr = false,
         ConsNFSe_DadosStr = false;
    QString Cancelar;
    bool Cancelar_IncluiEncodingCab = false, Cancelar_IncluiEncodingDados = false, Cancelar_CabecalhoStr = false,
         Cancelar_DadosStr = false;
    QString Gerar;
    bool Gerar_IncluiEncodingCab = false, Gerar_IncluiEncodingDados = false, Gerar_CabecalhoStr = false,
         Gerar_DadosStr = false;
    QString RecSincrono;
    bool RecSincrono_IncluiEncodingCab = false, RecSincrono_IncluiEncodingDados = false,
         RecSincrono_CabecalhoStr = false, RecSincrono_DadosStr = false;
    QString Substituir;
    bool Substituir_IncluiEncodingCab = false, Substituir_IncluiEncodingDados = false,
         Substituir_CabecalhoStr = false, Substituir_DadosStr = false;
    QString AbrirSessao;
    bool AbrirSessao_IncluiEncodingCab = false, AbrirSessao_IncluiEncodingDados = false,
         AbrirSessao_CabecalhoStr = false, AbrirSessao_DadosStr = false;
    QString FecharSessao;
    bool FecharSessao_IncluiEncodingCab = false, FecharSessao_IncluiEncodingDados = false,
         FecharSessao_CabecalhoStr = false, FecharSessao_DadosStr = false;
};

struct TConfigGrupoMsgRet {
    QString GrupoMsg, Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
        AbrirSessao, FecharSessao;
};

// The issuer's identification and web login.
class TEmitenteConfNFSe {
public:
    void Assign(const TEmitenteConfNFSe& o) { *this = o; }
    QString CNPJ, InscMun, RazSocial;
    QString WebUser, WebSenha, WebFraseSecr, WebChaveAcesso;
};

class TIniNFSe;

class TGeralConfNFSe : public TGeralConf {
public:
    explicit TGeralConfNFSe(TConfiguracoes* conf) : TGeralConf(conf) {}
    // The base's fields, the provider and the issuer; neither the code nor what it loaded.
    void Assign(const TGeralConf& o) override;

    int CodigoMunicipio() const { return m_codigoMunicipio; }
    // A non-zero code loads the city at once (SetConfigMunicipio); its errors reach the caller.
    void SetCodigoMunicipio(int codigo);
    // Loads the city entry and its provider's file for the stored code. Raises EZvDFeException
    // with "Arquivo de Parâmetro não encontrado: " and the file, "Código do Municipio [code] não
    // Encontrado." or, for a file with a broken section line, a text naming the provider.
    void SetConfigMunicipio();

    TnfseProvedor Provedor() const { return m_provedor; }
    const QString& xProvedor() const { return m_xProvedor; }
    const QString& xMunicipio() const { return m_xMunicipio; }
    const QString& xUF() const { return m_xUF; }
    const QString& xNomeURL_H() const { return m_xNomeURL_H; }
    const QString& xNomeURL_P() const { return m_xNomeURL_P; }

    QString SenhaWeb, UserWeb, CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = false;
    // Folders of the city list and of the provider files; empty: the shipped ones (":/nfse/"),
    // which a load stores into PathIniCidades (PathIniProvedor stays empty).
    QString PathIniCidades, PathIniProvedor;
    TEmitenteConfNFSe Emitente;

    const TConfigGeral& ConfigGeral() const { return m_geral; }
    const TConfigNameSpace& ConfigNameSpace() const { return m_nameSpace; }
    const TConfigAssinar& ConfigAssinar() const { return m_assinar; }
    const TConfigXML& ConfigXML() const { return m_xml; }
    const TConfigSchemas& ConfigSchemas() const { return m_schemas; }
    const TConfigSoapAction& ConfigSoapAction() const { return m_soapAction; }
    const TConfigURL& ConfigURL() const { return m_url; }
    // The installation's own host for a provider (its name as the city list gives it) in an
    // environment: its scheme, host and port take the place of those of every address of the
    // provider file for that environment, the file's paths kept. Asked by every load of the city,
    // so whatever reloads it (a cancellation does) reaches the same host as the send; an empty
    // answer, or no function, keeps the file's addresses.
    std::function<QUrl(const QString& xProvedor, bool homologacao)> HostInstalacao;
    const TConfigEnvelope& ConfigEnvelope() const { return m_envelope; }
    const TConfigGrupoMsgRet& ConfigGrupoMsgRet() const { return m_grupoMsgRet; }

    // The folder of the shipped data files.
    static QString PastaDadosNFSe();

private:
    void lerProvedor(const TIniNFSe& ini);
    void lerURLs(const TIniNFSe& ini, bool homologacao);
    void trocaHosts();

    int m_codigoMunicipio = 0;
    TnfseProvedor m_provedor = TnfseProvedor::proNenhum;
    QString m_xProvedor, m_xMunicipio, m_xUF, m_xNomeURL_H, m_xNomeURL_P;
    TConfigGeral m_geral;
    TConfigNameSpace m_nameSpace;
    TConfigAssinar m_assinar;
    TConfigXML m_xml;
    TConfigSchemas m_schemas;
    TConfigSoapAction m_soapAction;
    TConfigURL m_url;
    TConfigEnvelope m_envelope;
    TConfigGrupoMsgRet m_grupoMsgRet;
};

class TArquivosConfNFSe : public TArquivosConf {
public:
    explicit TArquivosConfNFSe(TConfiguracoes* conf) : TArquivosConf(conf) {}
    void Assign(const TArquivosConf& o) override;

    // The folders of general, RPS, issued-note and cancellation files, created when missing;
    // each with its own base folder (empty: PathSalvar) and its literal "NFSe", "Recibos",
    // "Notas", "Can" when AdicionarLiteral is set.
    QString GetPathGer(const QDateTime& data = QDateTime(), const QString& cnpj = QString());
    QString GetPathRPS(const QDateTime& data = QDateTime(), const QString& cnpj = QString());
    QString GetPathNFSe(const QDateTime& data = QDateTime(), const QString& cnpj = QString());
    QString GetPathCan(const QDateTime& data = QDateTime(), const QString& cnpj = QString());

    bool EmissaoPathNFSe = false;
    bool SalvarApenasNFSeProcessadas = false;
    QString PathGer, PathRPS, PathNFSe, PathCan;
    // The folder of the copies of each call's request and reply (WebServices.Salvar); empty:
    // PathSalvar.
    QString PathCopias;
    bool NomeLongoNFSe = false;
    bool TabServicosExt = false;
};

class TConfiguracoesNFSe : public TConfiguracoes {
public:
    // The base's Assign copies the four groups through their own (NFS-e) Assign.
    explicit TConfiguracoesNFSe(TZvDFe* owner) : TConfiguracoes(owner) {}

    TGeralConfNFSe& Geral() const { return static_cast<TGeralConfNFSe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFSe& Arquivos() const { return static_cast<TArquivosConfNFSe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CriarGeral() override;
    // The embedded services parameters "ZvNFSeServicos".
    std::unique_ptr<TWebServicesConf> CriarWebServices() override;
    std::unique_ptr<TArquivosConf> CriarArquivos() override;
};

} // namespace zvnfs
