// A model's pixels take the colour of their vertices.
cbuffer PerFrame : register(b1) {
  float4x4 matProjView;
  float curTime;
};

struct PS_INPUT {
  float4 pos : SV_POSITION;
  float2 uv : COLOR0;
  float3 normal : COLOR1;
  float4 color : COLOR2;
};

struct PS_OUTPUT {
  float4 color : SV_Target;
};

PS_OUTPUT main(PS_INPUT input) {
  PS_OUTPUT output;
  output.color = input.color;
  return output;
}
