#pragma once
// "CONTROLE DE BOLETOS": the slip receivables ("BLT") filtered by customer, status, period,
// account ("Banco/Conta", read again at each drop), part of the our-number or of the slip
// number and by who issued them ("Emitidos pelo sistema", "NÃO emitidos pelo sistema"), with the
// totals of the grid ("Cobrado:", "Valor pago:", "Tarifa:", "Creditado:"); the grid's "Baixa"
// and "Fluxo", "Alterar Dados", the prints and the CSV of the frame; "Configurações" (its right
// asked), "Ctrl. de Remessas" and "Ler arq. *.RET", which settles the receivables from a bank's
// return file. Rules: TCtrBlt; the frame: TFrmCtrRecebimentos.
#include "receivables/CtrBlt.h"
#include "receivables/FrmCtrRecebimentos.h"

#include "context/Janelas.h"

#include <functional>

class QComboBox;
class TFrmDMImpCtrBlt;

class TFrmNovoCtrBlt : public TFrmCtrRecebimentos {
    Q_OBJECT
public:
    explicit TFrmNovoCtrBlt(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrBlt Logica;
    // The screen of the slip agreements' window ("Configurações de Boleto"), whose right its
    // every opener asks.
    static constexpr int kTelaConfigBlt = 562;
    QComboBox* CmbBco = nullptr;
    QLineEdit* EdtNossNum = nullptr;
    QLineEdit* EdtNumBlt = nullptr;
    QCheckBox* ChkEmit = nullptr;
    QCheckBox* ChkManual = nullptr;
    QLineEdit *EdtTot = nullptr, *EdtTotPgo = nullptr, *EdtTotTarifa = nullptr, *EdtCred = nullptr;
    QPushButton* BtnConfig = nullptr;
    QPushButton* BtnRemessas = nullptr;
    QPushButton* cxButton1 = nullptr; // "Ler arq. *.RET"

    // How the other windows are opened (by class name, this window dimmed).
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> Abre;
    // The return file a test answers (empty: the open dialog asks); the report's PDF a test asks
    // for instead of the preview.
    QString sArquivoRetorno, sCaminhoRelatorio;

    TFiltroCtrBlt Filtro() const;
    void RecarregaContas();
    void cxButton1Click();
    void BtnConfigClick();
    void BtnRemessasClick();
    // "Reimprimir Boleto": the output options of its issue, or the older window for a slip of none.
    void ReimprimirBoleto();

protected:
    bool lista() override;
    void inicia() override;
    void altera(int iLinha, const QString& sCampo, const QVariant& valor) override;
    void imprime(bool bDetalhada) override;
    void alteraDados() override;

private:
    void preparaImpressao(TFrmDMImpCtrBlt& imp, bool bDetalhada);
};
