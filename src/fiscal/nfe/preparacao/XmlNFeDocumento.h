#pragma once
// The document's XML built by the emission module outside a send: written to a file of the
// user's ("Salvar como..."), mailed to the maker's support with the company's identification
// ("Enviar para ZAVOR"), or checked against the schema and the business rules ("Validar XML /
// Regras de negócio"). An NFC-e (model 65) is built by the module's EnviaNFCE, an NF-e by EnviaNFE
// with the Simples Nacional credit handed over first. Each call hands the module the one mode
// it asks for.
#include <QString>

#include <functional>

class TDMPrincipal;
enum class TModoEnvioNFe;
class TFrmNovoModuloNFE;
class TPrepNFe;

class TXmlNFeDocumento {
public:
    TXmlNFeDocumento(TPrepNFe& prep, TFrmNovoModuloNFE& modulo) : m_prep(prep), m_modulo(modulo) {}

    // The XML of the saved document written to sCaminho; true when the module answered true and
    // the file is there.
    bool Salva(const QString& sCaminho);
    // "Salvar como..." once the file is chosen: a file of that name is replaced only after the
    // question; then the closing notice.
    void SalvaComo(const QString& sCaminho);
    // "Enviar para ZAVOR": the XML into the module's scratch file XML_NFE.XML (XML_NFCE.XML), the support lock
    // (pedeSenha), the mail with the company's identification to the maker's support address
    // (the installation setting Online/EmailSuporte); its closing notice. True when it went.
    bool EnviaSuporte(const std::function<bool()>& pedeSenha);
    // The support mail's body: the company row's identification, one label and its value each.

    // "Validar XML / Regras de negócio": the module validates in its reply window; true (told)
    // when the document passed.
    bool Valida();

private:
    void carregaSimples();
    // EnviaNFE (EnviaNFCE) in mode modo as batch "1" under the windows' progress; bAvisaErro: a
    // failure the module raised is told.
    bool executa(TModoEnvioNFe modo, bool bAvisaErro);
    int codDanfe();

    TPrepNFe& m_prep;
    TFrmNovoModuloNFE& m_modulo;
};
