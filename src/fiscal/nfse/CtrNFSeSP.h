#pragma once
// The work of "CONTROLE DE NFS-e PAULISTANA" (TFrmCtrNFSESP): the São Paulo RPS of a period (or
// of an order number), their situation words, the consult of a sent RPS (its number and code
// fetched, "EMT"), the cancel of an issued note at the city ("CAN", written only over "EMT") and
// its print page. The list is read only; states change only through these actions.
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class IMensagens;
class TDMPrincipal;
class TPrepNFSeSP;

class TCtrNFSeSP {
public:
    TCtrNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TCtrNFSeSP();

    EmitenteNFSe::PedeTexto PedeTexto;
    // The settings window, modal: its result (-1 when it is not in the program).
    std::function<int()> AbreConfiguracao;
    // Opens the print page (by default TFrmImpNFSE by class name).
    std::function<void(const QString& sURL)> AbrePagina;

    // The company's data and the settings (their window when the table is empty).
    bool Abertura();
    // By the order number when one is typed, else the period and the taker's name.
    bool Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome);
    const QList<QVariantMap>& Linhas() const { return m_linhas; }

    // "Consultar Situação": a sent or issued RPS asked again. A sent one that came back issued
    // is stored "EMT" with its number and code; either way the print page is shown. True when
    // the city answered with the note.
    bool Consulta(int iCodRps);
    // "Cancelar": only an issued note, after the question; true when the city cancelled it.
    bool Cancela(int iCodRps);
    // "Imprimir" > "No sistema" / "No navegador": only an issued note, its codes fetched first
    // when missing.
    bool Imprime(int iCodRps, bool bNavegador = false);
    // "Enviar por e-mail": the address of the company's record (bEmpresa) or the one typed;
    // empty after its notice.
    QString EnderecoEmail(bool bEmpresa);
    // The link of an issued note's print page by e-mail ("Olá," … "LINK:" + the address … "Att.").
    // The send reports its own failures. True when the server took it.
    bool EnviaEmail(int iCodRps, const QString& sPara);
    // The order of a row, as the inner grid shows it.
    QVariantMap Detalhes(int iCodOs) const;

private:
    IMensagens& msg();
    std::unique_ptr<TPrepNFSeSP> prep(int iCodRps);
    // The row when issued, else null after sAviso.
    std::unique_ptr<TPrepNFSeSP> emitida(int iCodRps, const QString& sAviso);
    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens* m_msg;
    QList<QVariantMap> m_linhas;
};
