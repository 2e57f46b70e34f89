#pragma once
// The prints of a natural-gas conversion job (Gnv.h), each a one-page A4 form previewed or written
// as a PDF: the installer's quality certificate (TFrmimpanexob2), the technical report
// (TfrmimpRelatTtec), the document delivery procedure (TFrmimpRecebDoc), the delivery receipt
// (TfrmImpcomprov), the vehicle safety certificate's front and back on pre-printed paper
// (TFrmImpCSVfrente, TFrmImpCSVverso), the converted vehicles of a period (TFrmImpRelMesVec, as
// many pages as it needs) and the verification check list (TFrmImpListVerifc). Each reads what
// it prints afresh by the record's key: the record, the customer of its vehicle, the vehicle with
// its names and the company.
#include <QDate>
#include <QString>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TImpGnv {
public:
    virtual ~TImpGnv() = default;
    // The preview, in front of pai's window.
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at that path (".PDF" added when it has no ".pdf"); true when the file is there.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

protected:
    TImpGnv(TDMPrincipal& principal, const QString& sLayout, int iCodGnv) : m_p(principal), m_sLayout(sLayout), m_iCodGnv(iCodGnv) {}
    // Fills the report in; false (with m_erro) stops.
    virtual bool prepara(TRelatorio& r);
    // The record's columns, its customer's (CLI_), its vehicle's names (VEI_) and the company's
    // (EMP_) as parameters, with the texts several prints compose; false when the record is gone.
    bool parametrosDaFicha(TRelatorio& r, bool bTelefonesAtestado);
    TDMPrincipal& m_p;
    QString m_sLayout;
    int m_iCodGnv;
    QString m_erro;
};

class TFrmimpanexob2 : public TImpGnv {
public:
    TFrmimpanexob2(TDMPrincipal& principal, int iCodGnv) : TImpGnv(principal, QStringLiteral("GnvAtestado"), iCodGnv) {}

protected:
    bool prepara(TRelatorio& r) override;
};

class TfrmimpRelatTtec : public TImpGnv {
public:
    TfrmimpRelatTtec(TDMPrincipal& principal, int iCodGnv) : TImpGnv(principal, QStringLiteral("GnvRelatTec"), iCodGnv) {}
};

class TFrmimpRecebDoc : public TImpGnv {
public:
    TFrmimpRecebDoc(TDMPrincipal& principal, int iCodGnv) : TImpGnv(principal, QStringLiteral("GnvRecebDoc"), iCodGnv) {}

protected:
    bool prepara(TRelatorio& r) override;
};

class TfrmImpcomprov : public TImpGnv {
public:
    TfrmImpcomprov(TDMPrincipal& principal, int iCodGnv) : TImpGnv(principal, QStringLiteral("GnvComprov"), iCodGnv) {}

protected:
    bool prepara(TRelatorio& r) override;
};

class TFrmImpCSVfrente : public TImpGnv {
public:
    TFrmImpCSVfrente(TDMPrincipal& principal, int iCodGnv) : TImpGnv(principal, QStringLiteral("GnvCSVFrente"), iCodGnv) {}

protected:
    bool prepara(TRelatorio& r) override;
};

class TFrmImpCSVverso : public TImpGnv {
public:
    explicit TFrmImpCSVverso(TDMPrincipal& principal) : TImpGnv(principal, QStringLiteral("GnvCSVVerso"), 0) {}

protected:
    bool prepara(TRelatorio&) override { return true; }
};

// The records whose inspection date lies in the period, both days included.
class TFrmImpRelMesVec : public TImpGnv {
public:
    TFrmImpRelMesVec(TDMPrincipal& principal, const QDate& de, const QDate& ate)
        : TImpGnv(principal, QStringLiteral("GnvRelMesVec"), 0), m_de(de), m_ate(ate) {}

protected:
    bool prepara(TRelatorio& r) override;

private:
    QDate m_de, m_ate;
};

// The job's verification list as stored; bVazio prints the form with its captions only.
class TFrmImpListVerifc : public TImpGnv {
public:
    TFrmImpListVerifc(TDMPrincipal& principal, int iCodGnv, bool bVazio)
        : TImpGnv(principal, QStringLiteral("GnvListVerifc"), iCodGnv), m_bVazio(bVazio) {}

protected:
    bool prepara(TRelatorio& r) override;

private:
    bool m_bVazio;
};
