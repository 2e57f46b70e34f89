#pragma once
// The NFS-e reader: one RPS or one issued NFS-e, in its provider's layout, read from XML text into
// a TNFSe. It tells an issued note from an RPS by the text, finds the provider when none is given
// (the municipality codes of the text looked up in Cidades.ini, then ProvedorConf), derives layout
// and version from it and reads with that layout's reader; then it copies the signature values.
//
// The text comes from providers and files, so nothing in it is trusted: a text that is not well
// formed, neither an RPS nor a note, of a provider or a city the reader does not know, or with a
// field it cannot convert makes LerXml give false with MsgErro saying in Portuguese what could not
// be read, and the note stays exactly as it was (the text is read into a copy). A municipality
// code the table does not know is an alert (Alertas), never a provider key. The reader is a text
// search (TLeitor): it loads no DTD, expands no declared entity and reaches no network.
#include "dfe/core/Leitor.h"
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>
#include <QStringList>

namespace zvnfs {

class TNFSe;

class TNFSeR {
public:
    struct TLeitorOpcoes {
        QString PathArquivoMunicipios;
        QString PathArquivoTabServicos;
    };

    explicit TNFSeR(TNFSe& AOwner);

    // Reads Leitor.Arquivo (8-bit text) into NFSe(); false with MsgErro when it could not.
    bool LerXml();
    // The provider of a municipality (its IBGE code) in PathIniCidades/Cidades.ini; proNenhum
    // when the file lacks it. A missing file raises EZvDFeException. Only a code of digits is
    // looked up: "-1" (no municipality) never picks the generic provider of that section.
    TnfseProvedor ObterProvedorCidade(const QString& codigo);

    TNFSe& NFSe() { return m_nfse; }

    TLeitor Leitor;
    TLeitorOpcoes Opcoes;
    QString VersaoXML;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    bool TabServicosExt = false; // descriptions from TabServicos.txt instead of the built-in list
    TnfseProvedor ProvedorConf = TnfseProvedor::proNenhum;
    QString PathIniCidades;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100; // derived from the provider at each read
    TLayOutXML LayoutXML = TLayOutXML::loNone;   // likewise
    QString MsgErro;
    QStringList Alertas;

private:
    bool LerRPS(TNFSe& nota);
    bool LerNFSe(TNFSe& nota);
    // The provider from the municipality codes of the text, tried in the order given; false with
    // MsgErro naming the codes tried when none of them (nor ProvedorConf) gives one.
    bool DetectarProvedor(const QStringList& grupos);
    // The service item of the current group, normalised (107 and 1.07 -> 01.07, 14 -> 14.01).
    void LerItemListaServico(TNFSe& nota);
    bool LerRPS_ABRASFv1(TNFSe& nota);
    bool LerRPS_ABRASFv2(TNFSe& nota);
    bool LerNFSe_ABRASFv1(TNFSe& nota);
    bool LerNFSe_ABRASFv2(TNFSe& nota);

    TNFSe& m_nfse;
    int m_nivelInfNfse = 2; // where the issued note's InfNfse was found
};

// A Governa text with the type prefixes of its element names taken away (<tsNumRps> is <NumRps>).
QByteArray SemPrefixosGoverna(const QByteArray& texto);

// The code texts of the Agili layout; a text not listed gives the first value of its list.
TnfseSimNao AgiliCodeToSimNao(bool& ok, const QString& s);
TnfseResponsavelRetencao AgiliCodeToResponsavelRetencao(bool& ok, const QString& s);
TnfseRegimeEspecialTributacao AgiliCodeToRegimeEspecialTributacao(bool& ok, const QString& s);
TnfseExigibilidadeISS AgiliCodeToExigibilidadeISS(bool& ok, const QString& s);
TnfseTipoRPS AgiliCodeToTipoRPS(bool& ok, const QString& s);
// The writer's side of the same lists; a value a list lacks gives the empty text.
QString TipoRPSToAgiliCode(TnfseTipoRPS t);
QString RegimeEspecialTributacaoToAgiliCode(TnfseRegimeEspecialTributacao t);
QString ExigibilidadeISSToAgiliCode(TnfseExigibilidadeISS t);

} // namespace zvnfs
