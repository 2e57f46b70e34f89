#pragma once
// "Impressao da CheckList": the vehicle inspection sheet ("FICHA DE VISTORIA") the shop fills in
// by hand when a vehicle comes in, in the car, truck and motorbike models, and a front and back
// sheet for the Land Rover models. Blank it carries only the company; filled it carries the
// document's customer and the document's own copy of the vehicle (what the order recorded, not
// what the vehicle register says today).
//
//   TFrmDMChkList m(principal);
//   m.AbreEmpresa();
//   m.AbreCliente(iCodCli); m.AbreVeiculo(iCodOS);   // filled
//   m.TipoImp = "TipoCarro";
//   m.Imprimir();                                    // the preview, or GeraPDF(path)
#include <QString>
#include <QVariantMap>

#include <functional>

class QImage;
class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMChkList {
public:
    explicit TFrmDMChkList(TDMPrincipal& principal);

    QString TipoImp;         // "TipoCarro", "TipoTruck", "TipoMoto", "TipoDef90" ... "TipoVogue", "TipoVerso"
    int iCodOS = 0;          // the document
    int iCodCli = 0;         // the customer; -5 for a walk-in budget's customer
    bool bOrcAvulso = false; // the document is a walk-in budget

    // The company row (its trade name heads the sheet).
    void AbreEmpresa();
    // The registered customer with that key.
    void AbreCliente(int iCodCliente);
    // The vehicle copy of the document with that key (description, colour, plate, year).
    void AbreVeiculo(int iCodDocumento);
    // A walk-in budget (iCodOS): its customer and vehicle are read from the budget itself, which
    // keeps them; nothing is written anywhere. Clears bOrcAvulso.
    void CarregaDados();

    // The preview of the sheet of TipoImp, from which the user prints; false (Erro() says why)
    // when the kind is unknown or the sheet cannot be laid out.
    bool Imprimir(QWidget* pai = nullptr);
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The layout of a kind ("CheckList", "CheckListMoto", "CheckListLandFrente",
    // "CheckListLandVerso"); empty for an unknown kind.
    static QString Layout(const QString& sTipo);
    // The Land Rover model of a front-sheet kind, 1 (Defender 90) to 7 (RR Vogue); 0 otherwise.
    static int ModeloLand(const QString& sTipo);
    // The drawing of the kind's vehicle; null for the back sheet and unknown kinds.
    static QImage Desenho(const QString& sTipo);

    const QVariantMap& Empresa() const { return m_empresa; }
    const QVariantMap& Cliente() const { return m_cliente; }
    const QVariantMap& Veiculo() const { return m_veiculo; }

private:
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    bool prepara(TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
    QVariantMap m_empresa;
    QVariantMap m_cliente;
    QVariantMap m_veiculo;
};
