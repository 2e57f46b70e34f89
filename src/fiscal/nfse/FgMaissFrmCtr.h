#pragma once
// "CONTROLE DE NFS-E" of the FGMAISS cities (TFrmCtrNFSeFGMAISS), the launcher's "NFS-e" there, on
// the lists' frame: the RPS of a period (or of an order number) with their taker from the
// customer record, the status words as stored (an older "CANCELADA" read as cancelled),
// "Consultar situação" > "Consultar RPS", "Imprimir", "Cancelar NFS-e" (the reason asked first)
// and "Configurações"; the grid's "Modo administrativo" > "Alterar situação" behind the support
// password writes the family's words. The provider module lives while the window is shown.
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include <functional>
#include <memory>

class IMensagens;
class QCloseEvent;
class QMenu;
class TDMPrincipal;
class TFrmModuloFgMaisHomolog;

// TAB_RPS_FGMAISS, its taker's name read from TAB_CAD_CLI.
extern const TListaNFSe kListaNFSeFgMaiss;

// The list's work, without widgets.
class TCtrNFSeFGMAISS {
    std::unique_ptr<TCtrNFSe> m_propria; // the list's own rows when no frame lends them

public:
    TCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr, IMensagens* mensagens = nullptr);
    // On a list's frame: its rows.
    TCtrNFSeFGMAISS(TDMPrincipal& principal, TCtrNFSe& ctr, IMensagens* mensagens = nullptr);
    ~TCtrNFSeFGMAISS();

    TCtrNFSe& Ctr;
    // The reason of a cancel (caption, prompt, text): false when cancelled; the list's input box
    // by default.
    EmitenteNFSe::PedeTexto PedeMotivo;
    // The print menu "Imprimir" / "Salvar em PDF." (an issued RPS without a page link).
    std::function<void()> MenuImpressao;

    // The provider module, from the window's show to its close.
    void CriaModulo();
    void LiberaModulo();
    TFrmModuloFgMaisHomolog* Modulo() { return m_modulo.get(); }

    // By the order number when one is typed, else the period and the taker's name.
    bool Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome)
    {
        return Ctr.Filtra(dIni, dFim, sNumOS, sNome);
    }
    const TLinhasCtrNFSe& Linhas() const { return Ctr.Linhas(); }

    // "Consultar RPS".
    void Consulta(int iCodRps);
    // "Imprimir": the print choice of an issued RPS.
    void Imprime(int iCodRps);
    // "Cancelar NFS-e": the reason, then only an issued RPS after the question.
    void Cancela(int iCodRps);

private:
    IMensagens& msg() { return m_msg; }
    QString situacao(int iCodRps) const;
    TDMPrincipal& m_p;
    IMensagens& m_msg;
    std::unique_ptr<TFrmModuloFgMaisHomolog> m_modulo;
};

class TFrmCtrNFSeFGMAISS : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmCtrNFSeFGMAISS() override;

    TCtrNFSeFGMAISS Lista;
    QMenu *PopConsulta = nullptr, *PopImpPdf = nullptr, *popManual = nullptr;

protected:
    bool Abre() override;
    void closeEvent(QCloseEvent* e) override;
};
