#pragma once
// "CONTROLE DE NFS-E" of the FGMAISS cities (TFrmCtrNFSeFGMAISS), the launcher's "NFS-e" there:
// the RPS of a period (or of an order number) with their taker, the status words as stored,
// "Consultar situação" > "Consultar RPS", "Imprimir", "Cancelar NFS-e" (the reason asked first)
// and "Configurações"; the grid's "Modo administrativo" > "Alterar situação" behind the support
// password. The opening checks, the support password and the order below the list are the
// control lists' own (TCtrNFSe); the provider module lives while the window is shown.
#include "fiscal/nfse/CtrNFSe.h"
#include "core/SituacaoRps.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>

class IMensagens;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;
class TFrmModuloFgMaisHomolog;
class TGrupoPeriodo;

// The list's work, without widgets.
class TCtrNFSeFGMAISS {
public:
    TCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr, IMensagens* mensagens = nullptr);
    ~TCtrNFSeFGMAISS();

    TCtrNFSe Ctr;
    // The reason of a cancel (caption, prompt, text): false when cancelled.
    EmitenteNFSe::PedeTexto PedeMotivo;
    // The print menu "Imprimir" / "Salvar em PDF." (an issued RPS without a page link).
    std::function<void()> MenuImpressao;

    // The provider module, from the window's show to its close.
    void CriaModulo();
    void LiberaModulo();
    TFrmModuloFgMaisHomolog* Modulo() { return m_modulo.get(); }

    // By the order number when one is typed, else the period and the taker's name.
    bool Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome);
    const QList<QVariantMap>& Linhas() const { return m_linhas; }

    // "Consultar RPS".
    void Consulta(int iCodRps);
    // "Imprimir": the print choice of an issued RPS.
    void Imprime(int iCodRps);
    // "Cancelar NFS-e": the reason, then only an issued RPS after the question.
    void Cancela(int iCodRps);
    // "Modo administrativo" > "Alterar situação": behind the support password, logged. iCodRps
    // -1: no row selected. True when done.
    bool AlteraStatus(int iCodRps, TSituacaoRps situacao);

private:
    IMensagens& msg() { return m_msg; }
    QString situacao(int iCodRps);
    TDMPrincipal& m_p;
    IMensagens& m_msg;
    std::unique_ptr<TFrmModuloFgMaisHomolog> m_modulo;
    QList<QVariantMap> m_linhas;
};

class TFrmCtrNFSeFGMAISS : public QDialog {
    Q_OBJECT
public:
    TFrmCtrNFSeFGMAISS(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmCtrNFSeFGMAISS() override;

    TCtrNFSeFGMAISS Lista;
    TGrupoPeriodo* Periodo = nullptr;
    QLineEdit *EdtNumOS = nullptr, *EdtDest = nullptr;
    QToolButton* btnVideoAula = nullptr;
    QTableWidget *wwDBGrid1 = nullptr, *wwDBGrid2 = nullptr;
    QPushButton *BtnConfig = nullptr, *BtnImprimir = nullptr, *BtnConsultar = nullptr, *BtnCancelar = nullptr;
    QMenu *PopConsulta = nullptr, *PopImpPdf = nullptr, *popManual = nullptr;

    void Filtra();
    // The key of the current row; -1 when the list is empty.
    int CodRpsAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraDetalhes();
    TDMPrincipal& m_p;
    bool m_bAberta = false;
};
