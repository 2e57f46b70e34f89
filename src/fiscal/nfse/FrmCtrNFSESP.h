#pragma once
// "CONTROLE DE NFS-e PAULISTANA", the launcher's "NFS-e" for a company in São Paulo: the period
// and filters, the read-only list with its situation words and the order of the current row,
// "Configurações", "Imprimir" ("No sistema", "No navegador"), "Consultar Situação", "Cancelar",
// "Enviar por e-mail" and the instructions (TCtrNFSeSP does the work).
#include "fiscal/nfse/CtrNFSeSP.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TGrupoPeriodo;
class TJanelasNFSeZvTela;

class TFrmCtrNFSESP : public QDialog {
    Q_OBJECT
public:
    TFrmCtrNFSESP(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSESP() override;

    std::unique_ptr<TCtrNFSeSP> Ctr;
    TGrupoPeriodo* Periodo = nullptr;
    QLineEdit *EdtNumOS = nullptr, *EdtDest = nullptr;
    QTableWidget *wwDBGrid1 = nullptr, *wwDBGrid2 = nullptr;
    QPushButton *BtnConsultar = nullptr, *BtnCancelar = nullptr, *BtnImprimir = nullptr, *BtnConfig = nullptr,
                *BtnEmail = nullptr, *btnVideoAula = nullptr;
    QMenu *Popimprimir = nullptr, *PopEmail = nullptr, *popManual = nullptr;

    void Filtra();
    int CodRpsAtual() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraDetalhes();
    TDMPrincipal& m_p;
    std::unique_ptr<TJanelasNFSeZvTela> m_janelas;
    bool m_bMostrada = false;
};
