#pragma once
// The inner data message of each of the engine's eleven web-service operations, for every
// provider: the calling operation fills the properties, asks for one message and wraps it in its
// request element. Every value goes through the XML writer, so it is escaped as XML text (a
// password, a series or a CONAM login holding "&" or "<" cannot change the message); only the
// finished RPS texts of Notas are inserted as they are. A missing or too long value is an alert
// (PossuiAlertas), never an error. An empty result: the provider has no such service.
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TGerador;

namespace zvnfs {

class TNFSeG {
public:
    TNFSeG();
    ~TNFSeG();
    TNFSeG(const TNFSeG&) = delete;
    TNFSeG& operator=(const TNFSeG&) = delete;

    TGerador& Gerador() { return *m_gerador; }

    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString Prefixo3, Prefixo4, Identificador, NameSpaceDad, VersaoDados, VersaoXML, NumeroLote;
    // The four documents keep their digits only.
    const QString& CNPJ() const { return m_cnpj; }
    void SetCNPJ(const QString& v);
    const QString& CNPJTomador() const { return m_cnpjTomador; }
    void SetCNPJTomador(const QString& v);
    const QString& CNPJInter() const { return m_cnpjInter; }
    void SetCNPJInter(const QString& v);
    const QString& CNPJPrefeitura() const { return m_cnpjPrefeitura; }
    void SetCNPJPrefeitura(const QString& v);
    QString IM;
    int QtdeNotas = 0;
    QString Notas; // the finished RPS texts, inserted as they are
    QString Protocolo, Senha, FraseSecreta, RazaoSocial, NumeroRps, SerieRps, TipoRps;
    QDateTime DataInicial, DataFinal;
    QString NumeroNFSe, SerieNFSe;
    int Pagina = 1;
    QString IMTomador, IMInter, NomeInter;
    int CodMunicipio = 0;
    QString CodigoCanc, MotivoCanc;
    bool Transacao = true;
    double ValorTotalServicos = 0, ValorTotalDeducoes = 0;
    QString UserWeb, SenhaWeb;
    int QtdTributos = 0;
    double ValorNota = 0, AliquotaIss = 0, ValorIss = 0, ValorIssRetido = 0, ValorTotalTributos = 0;
    QDateTime DataOptanteSimples;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    TnfseSimNao OptanteSimples = TnfseSimNao::snNao;
    QString ChaveAcessoPrefeitura, CodVerificacaoRPS, AssinaturaCan, HashIdent;
    // The ABRASF consults' Prestador carries the provider's id attribute (Identificador), for a
    // signature that references it: the batch's id (its protocol when no number was given) in the
    // situation and batch consults, the RPS's own id in the consult by RPS, the note's number in
    // Pública's consult of a range of numbers.
    bool PrestadorComId = false;

    bool PossuiAlertas() const { return m_possuiAlertas; }

    QString Gera_DadosMsgEnviarLote();
    QString Gera_DadosMsgConsSitLote();
    QString Gera_DadosMsgConsLote();
    QString Gera_DadosMsgConsNFSeRPS();
    QString Gera_DadosMsgConsNFSe();
    QString Gera_DadosMsgCancelarNFSe();
    QString Gera_DadosMsgGerarNFSe();
    QString Gera_DadosMsgEnviarSincrono();
    QString Gera_DadosMsgSubstituirNFSe();
    QString Gera_DadosMsgAbrirSessao();
    QString Gera_DadosMsgFecharSessao();

    // The request element of the notes consult (by period or number) of a provider, without prefix.
    static QString RaizConsultaNFSe(TnfseProvedor p);

    // The Equiplano entity of an IBGE code; empty for a city it does not serve.
    static QString CodigoEntidade(int codMunicipio);

private:
    void GerarAtributos();
    void inicia();
    QString termina();
    void campo(const QString& tag, int min, int max, const QVariant& valor, int ocorrencias = 1,
               const QString& atributo = QString());
    void campoTipo(int tipo, const QString& tag, int min, int max, const QVariant& valor, int ocorrencias = 1);
    void grupo(const QString& tag);
    void texto(const QString& t);
    void cpfCnpjGrupo(const QString& doc);
    void regraCpfCnpj(const QString& doc);
    void inscricaoMunicipal();
    void credenciaisISSDigital();
    void loginCONAM();
    void valorCONAM(const QString& tag, const QString& valor);
    void blocoEquiplano();
    void cabecalhoSP();
    void cabecalhoDSF();
    void prestadorABRASF(bool razaoTecnos, bool issDigital, const QString& id = QString());
    QString atributoIdPrestador(const QString& id) const;
    QString textoBool(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
    void protocoloEL();
    void consultaCONAM(const QString& raiz);
    void loteEquiplano();
    void loteGoverna(const QString& raiz);
    bool ehABRASFVazio() const;
    QString sessaoEL(const QString& grupoEL, const std::function<void()>& campos);

    std::unique_ptr<TGerador> m_gerador;
    QString m_cnpj, m_cnpjTomador, m_cnpjInter, m_cnpjPrefeitura;
    QString aVersao, aNameSpace, IdLote, aIdentificador;
    bool m_possuiAlertas = false;
};

} // namespace zvnfs
