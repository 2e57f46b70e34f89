#pragma once
// The Argox label models: the list's actions (TModelosEtqArgox) and the model editor's rules
// (TCadModEtqArgox), with the import of the older ARGOX.INI into the model open in the editor.
//
// The editor holds one model (new, iCodModEtq -1, or stored) and the grid of its fields, a
// TCadastro over TAB_CAMPOS_MODELO_ARGOX: a field typed in the grid is saved when its row is
// left, a new one is saved at once, each save committed. Fields are added only to a stored model
// that is not being edited. Saving the model checks, in this order, with "Aviso": the name (its
// LimpaString characters taken out, in capitals), the margin, width, height, the two gaps, the
// labels across, a name another model has (the unique index of the name holds the rule between
// stations too), and for a new model its key.
#include "products/ArgoxComandos.h"
#include "products/EtiquetasArgox.h"

#include <QObject>
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

class TModelosEtqArgox {
public:
    explicit TModelosEtqArgox(TDMPrincipal& principal) : m_p(principal), m_tabelas(principal) {}
    QList<Argox::TModelo> Lista() { return m_tabelas.Modelos(); }
    // "Alterar": with no model (iCod below 1) the notice, and false.
    bool PodeAlterar(int iCod);
    // "Excluir": the question, then the model and its fields in one unit of work, and the notice.
    bool Exclui(int iCod);

private:
    TDMPrincipal& m_p;
    TEtiquetasArgox m_tabelas;
};

class TCadModEtqArgox : public QObject {
    Q_OBJECT
public:
    explicit TCadModEtqArgox(TDMPrincipal& principal, QObject* parent = nullptr);
    ~TCadModEtqArgox() override;

    // A new model with the defaults (below 0), or the stored one, and its fields.
    void Abre(int iCodModEtq);
    int iCodModEtq = -1;
    Argox::TModelo Modelo; // as shown and typed

    bool Novo() const { return iCodModEtq < 0; }
    bool Editando() const { return m_editando; }
    // A value of the model typed: the model is being edited.
    void Edita();
    bool Salva();
    // Drops the model's changes; false when the model was new (nothing is left to show).
    bool Cancela();
    // The column of the last refusal of Salva ("CM_NOME_MOD" ...), for the focus.
    QString CampoRecusado() const { return m_campoRecusado; }

    TCadastro& Campos() { return *m_campos; }
    const QList<Argox::TTipoBarras>& TiposBarras() const { return m_tipos; }
    const QList<TCampoProdutoArgox>& CamposProduto() const { return m_camposProduto; }

    // Whether fields may be added now; the notice when not (a new or edited model).
    bool PodeAdicionar();
    // "Adicionar campo": a product value of TAB_CAMPOS_ARGOX, or a fixed text.
    bool AdicionaCampoProduto(int iCodCampoArgox);
    bool AdicionaTextoFixo(const QString& sTexto);
    // "Excluir campo": the question, the deletion and the notice.
    bool ExcluiCampo();
    // Ctrl+L: the import of ARGOX.INI (the file in the installation folder when empty).
    bool ImportaIni(const QString& sArquivo = QString());

    // What closing runs first: a pending field saved, a typed model asked about; false while the
    // window must stay open.
    bool PodeFechar();

signals:
    void EstadoMudou();
    void ModeloMudou(); // Modelo changed by the program (a reload, the import)

private:
    bool recusa(const QString& sTexto, const QString& sCampo);
    bool insereCampo(const QVariantMap& valores);
    void abreCampos();

    TDMPrincipal& m_p;
    TEtiquetasArgox m_tabelas;
    std::unique_ptr<TCadastro> m_campos;
    QList<Argox::TTipoBarras> m_tipos;
    QList<TCampoProdutoArgox> m_camposProduto;
    bool m_editando = false;
    bool m_modificado = false;
    QString m_campoRecusado;
};
