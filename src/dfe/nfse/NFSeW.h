#pragma once
// The RPS writer frame: TNFSeW holds one writer for the layout of the note's provider and swaps it
// when the layout changes; TNFSeWClass is what every layout writer shares (the XML writer, the
// provider's settings the caller copies in, the writer options). A writer never raises for bad
// note data: each missing, short or long value is one alert and GerarXml returns false, with the
// XML complete all the same.
#include "dfe/core/Gerador.h"
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

#include <memory>

class QVariant;
class TDecimal4;

namespace zvnfs {

class TNFSe;
class TNFSeW;

class TNFSeWClass {
public:
    // The writer's own options (the XML writer has options of its own under the same name). Only
    // GerarTagAssinatura changes the output: whether the note's Signature block is copied in.
    struct TGeradorOpcoes {
        bool AjustarTagNro = true;
        bool NormatizarMunicipios = false;
        TnfseTagAssinatura GerarTagAssinatura = TnfseTagAssinatura::taSomenteSeAssinada;
        QString PathArquivoMunicipios;
        bool ValidarInscricoes = false;
        bool ValidarListaServicos = false;
    };

    explicit TNFSeWClass(TNFSeW* ANFSeW);
    virtual ~TNFSeWClass();
    TNFSeWClass(const TNFSeWClass&) = delete;
    TNFSeWClass& operator=(const TNFSeWClass&) = delete;

    // The name the RPS is saved under; the frame itself has no layout and raises.
    virtual QString ObterNomeArquivo();
    // Writes the RPS into Gerador.ArquivoFormatoXML; true when no alert was raised.
    virtual bool GerarXml();

    TNFSeW* FpNFSeW = nullptr;
    TGerador Gerador;
    TGeradorOpcoes Opcoes;
    TNFSe* NFSe = nullptr; // not owned
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Atributo;
    QString Prefixo3;
    QString Prefixo4;
    QString Identificador;
    QString URL;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString DefTipos;
    QString ServicoEnviar;
    QString QuebradeLinha = QStringLiteral(";");

protected:
    // The class name the frame's errors carry.
    virtual const char* NomeClasse() const { return "TNFSeWClass"; }
    // The note's signature block after the RPS's main group, as the option asks (the block's
    // reference is set to the RPS identifier first).
    void GerarAssinatura();
    // The namespace attribute of the root: " xmlns[:prefix]=\"URL[/schema]\"".
    QString AtributoNameSpace(const QString& schema) const;

    // What the layout writers write with.
    // Clears the output and the alerts and puts the provider's prefix on the writer.
    void IniciarGeracao();
    // One element through the writer's current prefix.
    void Campo(TpcnTipoCampo Tipo, const char* ID, const char* TAG, int min, int max, int ocorrencias,
               const QVariant& valor, const char* Descricao = "");
    void Grupo(const char* TAG);
    void Grupo(const QString& TAG);
    // A text with each ";" turned into the provider's line break.
    QString ComQuebras(const QString& texto) const;
    // An amount of the model as the XML writer takes it.
    static double ValorDe(const TDecimal4& valor);
    // A telephone's area code and number: the first 3 digits of 11, the first 2 of 10, else
    // none; the number is the last 8 digits (all of them when fewer).
    static QString DDD(const QString& telefone);
    static QString Telefone8(const QString& telefone);
};

// Whether a layout's RPS has a place for the unconditional discount (ABRASF's, Infisc's and
// Agili's have one; São Paulo's, DSF's, EL's, Equiplano's, EGoverneISS's, Governa's and CONAM's not).
bool LeiauteLevaDescontoIncondicionado(TLayOutXML leiaute);
// A note in a layout without that place declares what is paid: its services less the
// unconditional discount, no discount, the base not above what remains, and its items' totals
// brought to that value (spread by their totals). Done again it changes nothing.
void ValoresPagosNoLeiaute(TNFSe& nfse, TLayOutXML leiaute);

class TNFSeW {
public:
    explicit TNFSeW(TNFSe& AOwner);
    ~TNFSeW();
    TNFSeW(const TNFSeW&) = delete;
    TNFSeW& operator=(const TNFSeW&) = delete;

    // Back to no layout, with a plain frame writer.
    void Clear();
    bool GerarXml();

    TLayOutXML LayOutXML() const { return FLayOutXML; }
    // Setting the same layout keeps the writer and what the caller set on it; another one makes a
    // fresh writer with its defaults for this note.
    void ApplyLayOutXML(TLayOutXML Value);
    TNFSeWClass& NFSeWClass() { return *FNFSeWClass; }
    TNFSe& NFSe() { return FNFSe; }

private:
    TNFSe& FNFSe;
    TLayOutXML FLayOutXML = TLayOutXML::loNone;
    std::unique_ptr<TNFSeWClass> FNFSeWClass;
};

} // namespace zvnfs
