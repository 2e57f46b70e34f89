#pragma once
// "ORÇAMENTO DE SERVIÇO - NÃO CLIENTES": the walk-in budget window. It is the customer budget's
// window over the record of kind TOs::OrcamentoAvulso (budgets of origin "AVU", numbered from
// GER_OC_AV_NUM): the same tabs of lines, supplies, kits, professionals, situations and photos,
// the same guards. The customer's register data give way to the person typed into the budget
// (person kind, name, CPF/CNPJ, phones, e-mail, TCabecalhoAvulso), the vehicle is the one typed
// for the budget in "VEÍCULOS DO CLIENTE" ("Definir/Alterar veículo"), and "Transformar em OS"
// registers the person as a customer (EfetivaOrc.h). F9 opens the walk-in budget's output options
// TFrmNovoOptionSvOrcAvulso with iCodOS and the typed e-mail (sEmailAvulso). What belongs to a
// registered customer (his register, phones pop-up, transfer, vehicle history and data, his
// orders' report, the per-customer range) is not offered. A key typed on the read-only vehicle
// opens the vehicle window; a budget marked "NÃO APROVADO" says so as its person's fields or
// "Prisma" are entered, and they take no typing. The overview lists the lines under the walk-in
// budget's own column titles.
#include "orders/FrmNovoSvOrc.h"

class QComboBox;
class QLineEdit;

class TFrmNovoSvOrcAvulso : public TFrmNovoSvOrc {
    Q_OBJECT
public:
    explicit TFrmNovoSvOrcAvulso(TDMPrincipal& principal, QWidget* pai = nullptr);

    QWidget* PnlCliente = nullptr;    // the person, on the customer's line of the header
    QComboBox* Dbcmbpessoa = nullptr; // "Pessoa": "Fisica" / "Juridica" (CM_PES_SOA "F" / "J")
    QLineEdit* Dbedtcli = nullptr;    // "Razão Social/Nome" (CM_NOM_CLI)
    QLineEdit* wwDBEdit13 = nullptr;  // "CNPJ/CPF" (CM_CNPJ_CLI)
    QLineEdit* wwDBEdit11 = nullptr;  // "Telefone" (CM_TEL_CLI)
    QLineEdit* wwDBEdit3 = nullptr;   // "Celular" (CM_CEL_CLI)
    QLineEdit* wwDBEdit1 = nullptr;   // "e-mail" (CM_MAIL_CLI)

public slots:
    void BtnatuvecAvulsoClick(); // "Definir/Alterar veículo": the budget's typed vehicle
    void DbcmbpessoaChange(int iIndice);
    void wwDBEdit13Exit();       // the CPF/CNPJ checks as the field is left

protected:
    void mostraExtra() override;
    void focaNovo() override; // the name, its default text selected to be typed over
    void abreOpcoesImpressao(int iCodOs) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ligaPessoa();
    void colunasVisaoGeral();
    // Entering a header field of a budget marked "NÃO APROVADO": the notice, the mouse let go.
    bool avisaNaoAprovado(QObject* o, QEvent* e);
    bool m_mostrando = false;
    bool m_mostrou = false;
};
